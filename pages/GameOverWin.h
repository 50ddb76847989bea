#pragma once

#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "core/fonts/ImageText.h"
#include "engine/scene/Ref.h"
#include "numbers/GameScoreScript.h"
#include "pages/InterstitialWindow.h"

// The window of a run that ran out of time: its score and the stored best score, with the buttons
// back to the menu and to the feedback page. Its closing hands over to the game page's
// "GameOverWin_out", which returns to the menu.
class GameOverWin : public InterstitialWindow {
  public:
    // Editor data.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> Title;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> ScoreTxt;
    engine::Ref<GameScoreScript> ScoreNum;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> HighScoreTxt;
    engine::Ref<GameScoreScript> HighScoreNum;
    engine::Ref<Norvane::Core::Display::SimpleButton> Replay;
    engine::Ref<Norvane::Core::Display::SimpleButton> FeedBack;

    int levelnum = 0;
    engine::Ref<Norvane::Core::Fonts::ImageText> ReplayFont;
    engine::Ref<Norvane::Core::Fonts::ImageText> FeedbackFont;

    // Builds and opens the window for the run's level and score.
    void Init(int level, int Score);
    void WindowsOut(const std::string& Type) override;
    // Enter stands for the replay button.
    bool OnKey(engine::Key key) override;

    void ReplayHandle();
    void FeedBackHandle();
    // The more-games page; no button of the window calls it.
    void MoreHandle();

  protected:
    void ArmButtons() override;
};
