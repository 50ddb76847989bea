#pragma once

#include <string>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/SimpleButton.h"
#include "engine/scene/Ref.h"
#include "pages/WindowsBase.h"

// A message box drawn in the game's window: a title, a message in rows and an OK button that closes
// it. It stands for the phone's own message box where the platform has none.
class MessageBox : public WindowsBase {
  public:
    // Editor data: where the title and the message are written, and the closing button.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> TitleTxt;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> MessageTxt;
    engine::Ref<Norvane::Core::Display::SimpleButton> Ok;
    // The holder of the button's caption, on the button.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> OkTxt;

    // Writes the texts and opens the box with the default scale-in.
    void Init(const std::string& title, const std::string& message);
    // The button sound, then the box closes.
    void OkHandle();
    void WindowsOut(const std::string& Type) override;
    // Escape and Enter press OK.
    bool OnKey(engine::Key key) override;
};
