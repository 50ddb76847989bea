/*
 * Gives the game's windows their shared text, button, sound and page helpers. Label options are
 * built first as a parameter map, which AddLabel hands to the stage to create the text; AddCaption
 * goes the same way and then moves the text onto its button. Messages to the page and direct calls
 * on it both start from root(), and both do nothing further when no page is found.
 */
#include "pages/GameWindow.h"

#include "config/GameConfig.h"
#include "core/display/ISoundPlayer.h"
#include "core/events/MouseEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "numbers/GameScoreScript.h"
#include "pages/PageInterface.h"
#include "pages/Stage.h"

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Fonts::ImageText;

namespace {

constexpr const char* kLabelFont = "font2";
constexpr float kLabelFontWidth = 22;
constexpr float kHolderOffY = -20;
constexpr int kHolderSortId = 1;
constexpr float kMessageRowWidth = 400;
constexpr float kMessageRowHeight = 50;
constexpr float kNoticeOffY = -14;
constexpr float kNoticeFontWidth = 10;
constexpr float kNoticeScale = 1.2f;
// Button captions lie above the labels of the window's holders.
constexpr float kCaptionOffY = -15;
constexpr int kCaptionSortId = 2;
constexpr float kCaptionScale = 0.9f;
constexpr float kTitleOffY = -30;
constexpr float kTitleScale = 1.6f;

// The options of a label in the window's sorting layer; the scale is left out when it is 1.
std::shared_ptr<engine::ParamMap> LabelOptions(float offY, float fontWidth, int sortId, int align,
                                               float scale = 1) {
    // The map is made anew for each call, so a caller may add its own entries, as
    // MessageLabelOptions does, without changing another label.
    auto options = engine::ParamMap::Make({{ImageText::Fonts_OffY, offY},
                                           {ImageText::Fonts_FontWidth, fontWidth},
                                           {ImageText::Fonts_SortLayer, WindowsBase::kWindowLayer},
                                           {ImageText::Fonts_SortId, sortId},
                                           {ImageText::Fonts_Align, align}});
    // The exact float comparison works because 1 is the untouched default and not a computed
    // value: titles pass 1.6 and get the entry, plain holder labels do not.
    if (scale != 1) {
        options->Set(ImageText::Fonts_Scale, scale);
    }
    return options;
}

}  // namespace

std::shared_ptr<engine::ParamMap> GameWindow::HolderLabelOptions() {
    return LabelOptions(kHolderOffY, kLabelFontWidth, kHolderSortId, ImageText::alignCenter);
}

std::shared_ptr<engine::ParamMap> GameWindow::TitleLabelOptions() {
    return LabelOptions(kTitleOffY, kLabelFontWidth, kHolderSortId, ImageText::alignCenter, kTitleScale);
}

std::shared_ptr<engine::ParamMap> GameWindow::MessageLabelOptions() {
    auto options = HolderLabelOptions();
    options->Set(ImageText::Fonts_RowWidth, kMessageRowWidth);
    options->Set(ImageText::Fonts_RowHeight, kMessageRowHeight);
    return options;
}

std::shared_ptr<engine::ParamMap> GameWindow::NoticeLabelOptions(int align) {
    return LabelOptions(kNoticeOffY, kNoticeFontWidth, kHolderSortId, align, kNoticeScale);
}

ImageText* GameWindow::AddLabel(DisplayObjectContainer* holder, const std::string& text,
                                std::shared_ptr<engine::ParamMap> options) {
    // The cast gives null both for a window on no stage and for a stage of another type, so either
    // case ends in the warning below.
    auto* gameStage = dynamic_cast<Stage*>(stage());
    if (gameStage == nullptr || holder == nullptr) {
        engine::Log::Warning("window " + node().name() + " cannot write \"" + text + "\"");
        return nullptr;
    }
    return gameStage->NewText(*holder, kLabelFont, text, std::move(options));
}

ImageText* GameWindow::AddCaption(const SimpleButton* button, const std::string& text) {
    if (button == nullptr) {
        engine::Log::Warning("window " + node().name() + " has no button for \"" + text + "\"");
        return nullptr;
    }
    // The caption is a child of the window and not of the button, so moving or hiding the button
    // later does not take the caption along. That is why windows pass both to HideUntilShown.
    ImageText* caption = AddLabel(
        this, text,
        LabelOptions(kCaptionOffY, kLabelFontWidth, kCaptionSortId, ImageText::alignCenter, kCaptionScale));
    // Glyphs are laid out at Init around the caption's own place, so the caption moves afterwards.
    if (caption != nullptr) {
        caption->SetFlashPostion(button->x(), button->y());
    }
    return caption;
}

void GameWindow::AddInPlace(std::initializer_list<DisplayObject*> children) {
    for (DisplayObject* child : children) {
        // A piece the template leaves out is passed over, and the others are still added in list
        // order.
        if (child != nullptr) {
            addChild(child, false);
        }
    }
}

void GameWindow::ShowNumber(GameScoreScript* display, int number) {
    // A missing display costs the window only that number; the rest of its set-up goes on.
    if (display != nullptr) {
        display->init();
        display->setNumber(number);
    }
}

void GameWindow::Arm(SimpleButton* button, const Norvane::Core::Events::EventHandlerFunction& handler) {
    if (button != nullptr) {
        button->addEventListener(Norvane::Core::Events::MouseEvent::MOUSE_UP, handler);
    }
}

void GameWindow::PlayButtonSound() {
    if (Norvane::Core::Display::ISoundPlayer* sound = Sound()) {
        sound->PlaySound(GameConfig::ButtonClip, 1.0f, 0, 0);
    }
}

void GameWindow::HandToPage(std::string_view operation, const engine::Variant& param) {
    Norvane::Core::Display::IPage* page = root();
    if (page == nullptr) {
        engine::Log::Warning("window " + node().name() + " has no page for " + std::string(operation));
        return;
    }
    // The operation is a plain string here, so the compiler does not catch a misspelt name; it
    // must match what the page's node listens for.
    page->node().SendMessage(operation, param);
}

PageInterface* GameWindow::RootPage() const {
    // Null also when the root is some other kind of page, so callers test the result before using
    // it.
    return dynamic_cast<PageInterface*>(root());
}

void GameWindow::DrawPrompt() {
    if (PageInterface* page = RootPage()) {
        page->DrawPrompt();
    }
}

void GameWindow::HideAfter(float seconds) {
    WaitSeconds(seconds, [this] {
        // The window can be disposed of by other means during the wait, and then there is nothing
        // left to hide.
        if (!deleted()) {
            HideWindow("test");
        }
    });
}
