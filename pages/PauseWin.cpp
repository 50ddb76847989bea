/*
 * Builds the pause window, slides it in from the right and shows the stage's floating promotion
 * icon once the buttons are up. A button press passes its name to HideWindow, and WindowsOut hands
 * the closing type on to the page. The icon belongs to the stage and not to the window, so Dispose
 * has to hide it explicitly.
 */
#include "pages/PauseWin.h"

#include "core/events/EventHandlerFunction.h"
#include "pages/FlowAds.h"
#include "pages/Stage.h"
#include "services/GameData.h"

using Norvane::Core::Events::EventHandlerFunction;

namespace {

// Draws of ten above this show an interstitial.
constexpr int kPauseInterstitialAbove = 3;
// Where the floating promotion icon shows while the buttons are up, design units.
constexpr float kFlowAdsX = 240;
constexpr float kFlowAdsY = 80;

}  // namespace

void PauseWin::init() {
    AddInPlace({Msg.get(), Resume.get(), Menu.get()});
    setWinInAnimType(AnimType::MoveFrom_RightToLeft);
    setWinOutAnimType(AnimType::MoveTo_LeftToRight);

    AddLabel(Msg.get(), "Click More To View Our More Games", MessageLabelOptions());
    ResumeFont = AddCaption(Resume.get(), "Resume");
    MenuFont = AddCaption(Menu.get(), "Menu");

    // The captions hide together with their buttons, so this has to follow the AddCaption calls
    // that make them.
    HideUntilShown({Resume.get(), Menu.get(), ResumeFont.get(), MenuFont.get()});
    DrawInterstitial(kPauseInterstitialAbove);
    Init(0, nullptr);
}

void PauseWin::ArmButtons() {
    Arm(Resume.get(), EventHandlerFunction::Of<&PauseWin::ResumeHandle>(*this));
    Arm(Menu.get(), EventHandlerFunction::Of<&PauseWin::MenuHandle>(*this));
}

void PauseWin::AfterButtonsShown() {
    DrawPrompt();
    if (FlowAds* flowAds = StageFlowAds()) {
        flowAds->ShowFlowAds(kFlowAdsX, kFlowAdsY);
    }
}

void PauseWin::Dispose() {
    // A repeated call returns before it touches the icon, which the stage may be showing again by
    // then.
    if (deleted()) {
        return;
    }
    if (FlowAds* flowAds = StageFlowAds()) {
        flowAds->HideFlowAds();
    }
    InterstitialWindow::Dispose();
}

FlowAds* PauseWin::StageFlowAds() const {
    // The cast gives null both without a stage and on a stage of another class; callers then skip
    // the icon.
    auto* stage = dynamic_cast<Stage*>(this->stage());
    return stage != nullptr ? stage->FlowAdsObject() : nullptr;
}

void PauseWin::ResumeHandle() {
    PlayButtonSound();
    HideWindow("Resume");
}

void PauseWin::MenuHandle() {
    PlayButtonSound();
    HideWindow("Menu");
}

void PauseWin::MoreHandle() {
    PlayButtonSound();
    GameData::getInstance().ShowMoreGame();
}

bool PauseWin::OnKey(engine::Key key) {
    return key == engine::Key::Escape && PressButton(Resume.get());
}

void PauseWin::WindowsOut(const std::string& Type) {
    HandToPage("PauseWinCloseHandle", Type);
}
