#include "pages/LevelCompleteWin.h"

#include "core/events/EventHandlerFunction.h"
#include "pages/PageInterface.h"
#include "services/GameData.h"

using Norvane::Core::Events::EventHandlerFunction;

namespace {

// Draws of ten above this show an interstitial.
constexpr int kInterstitialAbove = 4;

}  // namespace

void LevelCompleteWin::init(int level, int Bouns, int lev_score, int /*level_high*/) {
    levelnum = level;
    setWinInAnimType(AnimType::MoveFrom_RightToLeft);
    setWinOutAnimType(AnimType::MoveTo_LeftToRight);
    AddInPlace({Title.get(), ScoreTxt.get(), BounsTxt.get(), HighScoreTxt.get(), NextLevel.get(), Rank.get(),
                FeedBack.get()});
    // The pieces stay where the frame has them: the window's frame is not lifted on a screen that cuts
    // the design's bottom off (it fits the visible height), so lifting them would push the title out of
    // the frame and the buttons onto the figures.

    AddLabel(BounsTxt.get(), "Bouns", HolderLabelOptions());
    AddLabel(ScoreTxt.get(), "Score", HolderLabelOptions());
    AddLabel(HighScoreTxt.get(), "HighScore", HolderLabelOptions());
    NextLevelFont = AddCaption(NextLevel.get(), "Next Level");
    RankFont = AddCaption(Rank.get(), "Ranking");
    FeedbackFont = AddCaption(FeedBack.get(), "Feedback");

    GameData& data = GameData::getInstance();
    ShowNumber(TimeBounsNum.get(), Bouns);
    ShowNumber(ScoreNum.get(), lev_score);
    ShowNumber(HighScoreNum.get(), data.getHighScore(data.scoreMode_Index));

    HideUntilShown({NextLevel.get(), Rank.get(), FeedBack.get(), NextLevelFont.get(), RankFont.get(),
                    FeedbackFont.get()});
    DrawInterstitial(kInterstitialAbove, NextLevel.get());
    Init(0, nullptr);
}

void LevelCompleteWin::ArmButtons() {
    Arm(NextLevel.get(), EventHandlerFunction::Of<&LevelCompleteWin::NextLevelHandle>(*this));
    Arm(Rank.get(), EventHandlerFunction::Of<&LevelCompleteWin::RankHandle>(*this));
    Arm(FeedBack.get(), EventHandlerFunction::Of<&LevelCompleteWin::FeedBackHandle>(*this));
}

void LevelCompleteWin::AfterButtonsShown() {
    // A first level asks nothing of the player.
    if (levelnum > 1) {
        DrawPrompt();
    }
}

bool LevelCompleteWin::OnKey(engine::Key key) {
    return key == engine::Key::Enter && PressButton(NextLevel.get());
}

void LevelCompleteWin::NextLevelHandle() {
    PlayButtonSound();
    HideWindow("test");
}

void LevelCompleteWin::RankHandle() {
    PlayButtonSound();
    GameData::getInstance().ShowLeaderBoard();
}

void LevelCompleteWin::FeedBackHandle() {
    PlayButtonSound();
    if (PageInterface* page = RootPage()) {
        page->FeedBackHandle();
    }
}

void LevelCompleteWin::WindowsOut(const std::string& /*Type*/) {
    HandToPage("LevelComplete_Out");
}
