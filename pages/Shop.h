#pragma once

#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "core/fonts/ImageText.h"
#include "engine/scene/Ref.h"
#include "pages/GameWindow.h"

// The free-gem offer: a message with a button to the more-games page and one to close. Its buttons
// work once the window is in place; its closing hands "app" or "close" to the game page's
// "CloseShopWin", when the window is on the game page.
class Shop : public GameWindow {
  public:
    // Editor data.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> Msg;
    engine::Ref<Norvane::Core::Display::SimpleButton> Close;
    engine::Ref<Norvane::Core::Display::SimpleButton> Go;

    engine::Ref<Norvane::Core::Fonts::ImageText> GoFont;
    engine::Ref<Norvane::Core::Fonts::ImageText> CloseFont;

    void init();
    // In place: the buttons are armed.
    void WindowsIn(const std::string& para) override;
    void WindowsOut(const std::string& Type) override;
    // Escape stands for the close button.
    bool OnKey(engine::Key key) override;

    void CloseHandle();
    void DowmAppHandle();
};
