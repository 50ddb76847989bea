#pragma once

#include <string>

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "core/fonts/ImageText.h"
#include "engine/scene/Ref.h"
#include "numbers/GameScoreScript.h"
#include "pages/InterstitialWindow.h"

// The window of a cleared board: the time bonus, the level's score and the stored best score, with
// the buttons to the next level, the leaderboard and the feedback page. Its closing hands over to the
// game page's "LevelComplete_Out", which starts the next level.
class LevelCompleteWin : public InterstitialWindow {
  public:
    // Editor data.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> BounsTxt;
    engine::Ref<GameScoreScript> TimeBounsNum;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> ScoreTxt;
    engine::Ref<GameScoreScript> ScoreNum;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> HighScoreTxt;
    engine::Ref<GameScoreScript> HighScoreNum;
    engine::Ref<Norvane::Core::Display::DisplayObject> Title;
    engine::Ref<Norvane::Core::Display::SimpleButton> NextLevel;
    engine::Ref<Norvane::Core::Display::SimpleButton> Rank;
    engine::Ref<Norvane::Core::Display::SimpleButton> FeedBack;

    int levelnum = 0;
    engine::Ref<Norvane::Core::Fonts::ImageText> NextLevelFont;
    engine::Ref<Norvane::Core::Fonts::ImageText> RankFont;
    engine::Ref<Norvane::Core::Fonts::ImageText> FeedbackFont;

    // Builds and opens the window; level_high is not shown (the stored best score is).
    void init(int levelnum, int Bouns, int lev_score, int level_high);
    void WindowsOut(const std::string& Type) override;
    // Enter stands for the next-level button.
    bool OnKey(engine::Key key) override;

    void NextLevelHandle();
    void RankHandle();
    void FeedBackHandle();

  protected:
    void ArmButtons() override;
    void AfterButtonsShown() override;
};
