/*
 * Fills the window that ends a run and connects its buttons. Init lays out the pieces, labels and
 * digits, hides the buttons, may draw an advertisement, and last opens the window through
 * WindowsBase::Init. ArmButtons is left to the inherited reveal, so the handlers are not connected
 * during Init. ReplayHandle just starts the closing; control reaches the page through WindowsOut.
 */
#include "pages/GameOverWin.h"

#include "core/events/EventHandlerFunction.h"
#include "pages/PageInterface.h"
#include "services/GameData.h"

using Norvane::Core::Events::EventHandlerFunction;

namespace {

// Draws of ten above this show an interstitial, from the second level on.
constexpr int kGameOverInterstitialAbove = 6;

}  // namespace

void GameOverWin::Init(int level, int Score) {
    levelnum = level;
    setWinInAnimType(AnimType::MoveFrom_RightToLeft);
    setWinOutAnimType(AnimType::MoveTo_LeftToRight);
    AddInPlace({Title.get(), ScoreTxt.get(), HighScoreTxt.get(), Replay.get(), FeedBack.get()});
    // The pieces stay where the frame has them, as on the level-complete window.

    AddLabel(Title.get(), "Game Over", TitleLabelOptions());
    AddLabel(ScoreTxt.get(), "Score", HolderLabelOptions());
    AddLabel(HighScoreTxt.get(), "HighScore", HolderLabelOptions());
    ReplayFont = AddCaption(Replay.get(), "Back Menu");
    FeedbackFont = AddCaption(FeedBack.get(), "Feedback");

    GameData& data = GameData::getInstance();
    ShowNumber(ScoreNum.get(), Score);
    ShowNumber(HighScoreNum.get(), data.getHighScore(data.scoreMode_Index));

    // Comes after both AddCaption calls, because the caption refs must be set before they can be
    // hidden; a null piece is skipped.
    HideUntilShown({Replay.get(), FeedBack.get(), ReplayFont.get(), FeedbackFont.get()});
    if (levelnum > 1) {
        // With the limit at 6, a draw of 7 shows the advertisement and a draw of 6 does not.
        DrawInterstitial(kGameOverInterstitialAbove, Replay.get());
    }
    WindowsBase::Init(0, nullptr);
}

void GameOverWin::ArmButtons() {
    Arm(Replay.get(), EventHandlerFunction::Of<&GameOverWin::ReplayHandle>(*this));
    Arm(FeedBack.get(), EventHandlerFunction::Of<&GameOverWin::FeedBackHandle>(*this));
}

bool GameOverWin::OnKey(engine::Key key) {
    return key == engine::Key::Enter && PressButton(Replay.get());
}

void GameOverWin::ReplayHandle() {
    PlayButtonSound();
    HideWindow("test");
}

void GameOverWin::FeedBackHandle() {
    PlayButtonSound();
    if (PageInterface* page = RootPage()) {
        page->FeedBackHandle();
    }
}

void GameOverWin::MoreHandle() {
    PlayButtonSound();
    GameData::getInstance().ShowMoreGame();
}

void GameOverWin::WindowsOut(const std::string& /*Type*/) {
    HandToPage("GameOverWin_out");
}
