/*
 * Runs the free-gem offer: init lays out and opens the window, WindowsIn arms the buttons, and
 * either button closes it under its own name, "app" or "close".
 */
#include "pages/Shop.h"

#include "config/GameConfig.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/base/Log.h"
#include "pages/PageInterface.h"

using Norvane::Core::Events::EventHandlerFunction;

void Shop::init() {
    AddInPlace({Msg.get(), Close.get(), Go.get()});
    setWinInAnimType(AnimType::MoveFrom_RightToLeft);
    setWinOutAnimType(AnimType::MoveTo_LeftToRight);

    AddLabel(Msg.get(), "Download Ours Game! Eran 5 Diamonds.", MessageLabelOptions());
    GoFont = AddCaption(Go.get(), "Go");
    CloseFont = AddCaption(Close.get(), "Close");
    Init(0, nullptr);
}

void Shop::WindowsIn(const std::string& /*para*/) {
    // Arming waits until the window is in place, so a press during the slide cannot close it
    // early.
    Arm(Close.get(), EventHandlerFunction::Of<&Shop::CloseHandle>(*this));
    Arm(Go.get(), EventHandlerFunction::Of<&Shop::DowmAppHandle>(*this));
}

void Shop::CloseHandle() {
    HideWindow("close");
}

void Shop::DowmAppHandle() {
    HideWindow("app");
}

bool Shop::OnKey(engine::Key key) {
    return key == engine::Key::Escape && PressButton(Close.get());
}

void Shop::WindowsOut(const std::string& Type) {
    const PageInterface* page = RootPage();
    // The closing is meant for the game page alone, so anywhere else it is logged and dropped.
    if (page == nullptr || page->PAGE_INDEX != GameConfig::MAIN_INDEX) {
        engine::Log::Warning("shop closed off the game page");
        return;
    }
    HandToPage("CloseShopWin", Type);
}
