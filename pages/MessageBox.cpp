/*
 * Fills the box, opens it and takes it down again. Init writes the title, message and caption
 * through the stage, binds the button and only then starts the base window. OkHandle begins the
 * closing, whether the mouse or OnKey pressed the button, and WindowsOut disposes the box.
 */
#include "pages/MessageBox.h"

#include "config/GameConfig.h"
#include "core/display/ISoundPlayer.h"
#include "core/events/EventHandlerFunction.h"
#include "core/events/MouseEvent.h"
#include "core/fonts/ImageText.h"
#include "pages/Stage.h"

using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Events::MouseEvent;
using Norvane::Core::Fonts::ImageText;

namespace {

// Above the window's panel and button, below the toasts.
constexpr int kTextOrder = 13;

// The text is shifted by minus half a row, so a row height of 28 gives an offset of -14.
std::shared_ptr<engine::ParamMap> TextOptions(float rowWidth, float rowHeight, float scale) {
    return engine::ParamMap::Make({{ImageText::Fonts_SortLayer, WindowsBase::kWindowLayer},
                                   {ImageText::Fonts_SortId, kTextOrder},
                                   {ImageText::Fonts_RowWidth, rowWidth},
                                   {ImageText::Fonts_RowHeight, rowHeight},
                                   {ImageText::Fonts_OffY, -rowHeight / 2},
                                   {ImageText::Fonts_Scale, scale},
                                   {ImageText::Fonts_Align, ImageText::alignCenter}});
}

}  // namespace

void MessageBox::Init(const std::string& title, const std::string& message) {
    // On any other stage, or on none, the texts are skipped but the box still opens.
    if (auto* gameStage = dynamic_cast<Stage*>(stage())) {
        if (TitleTxt) {
            gameStage->NewText(*TitleTxt, "font2", title, TextOptions(1000, 30, 1));
        }
        if (MessageTxt) {
            gameStage->NewText(*MessageTxt, "font1", message, TextOptions(300, 28, 0.8f));
        }
        if (OkTxt) {
            gameStage->NewText(*OkTxt, "font2", "OK", TextOptions(1000, 30, 0.9f));
        }
    }
    if (Ok) {
        Ok->addEventListener(MouseEvent::MOUSE_UP, EventHandlerFunction::Of<&MessageBox::OkHandle>(*this));
    }
    WindowsBase::Init(0, nullptr);
}

void MessageBox::OkHandle() {
    if (Norvane::Core::Display::ISoundPlayer* sound = Sound()) {
        sound->PlaySound(GameConfig::ButtonClip, 1.0f, 0.0f, 0.0f);
    }
    // The button stops taking the mouse before the window hides, so a second click does not start
    // the closing again.
    if (Ok) {
        Ok->setMouseEnabled(false);
    }
    HideWindow("Ok");
}

void MessageBox::WindowsOut(const std::string&) {
    Dispose();
}

bool MessageBox::OnKey(engine::Key key) {
    return (key == engine::Key::Escape || key == engine::Key::Enter) && PressButton(Ok.get());
}
