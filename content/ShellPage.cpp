/*
 * Builds a simple page from data held in its own fields. OnInit runs Build, which lays down the
 * background, the page caption and one button for each entry of the list, so those fields must be
 * filled before OnInit. A press travels from the mouse-up event to ShellButton::Pressed, through
 * the stored action, to the entry's press function, which receives the page. OnShow keeps the
 * latest parameters and runs the first-show hook.
 */
#include "content/ShellPage.h"

#include "config/GameConfig.h"
#include "content/DesignUnits.h"
#include "content/PageArt.h"
#include "core/display/ISoundPlayer.h"
#include "core/events/EventHandlerFunction.h"
#include "core/events/MouseEvent.h"
#include "core/fonts/ImageText.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "pages/Stage.h"

namespace content {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Events::MouseEvent;
using Norvane::Core::Fonts::ImageText;

namespace {

// The baked caption buttons: 210 x 72 design units a frame, three frames in a row (up, down, over).
constexpr engine::Vec2 kButtonSize{2.1f, 0.72f};
// A float, so that 1 / kButtonFrames is a third; with an integer it would be 0.
constexpr float kButtonFrames = 3;
constexpr float kCaptionY = 120;

}  // namespace

void ShellButton::Start() {
    SimpleButton::Start();
    addEventListener(MouseEvent::MOUSE_UP, EventHandlerFunction::Of<&ShellButton::Pressed>(*this));
}

// The sound comes before the action, and either may be absent: with no player the press is silent
// but still acts, and an empty action is skipped.
void ShellButton::Pressed() {
    if (Norvane::Core::Display::ISoundPlayer* sound = Sound()) {
        sound->PlaySound(GameConfig::ButtonClip);
    }
    if (action) {
        action();
    }
}

void ShellPage::OnInit(int index) {
    PageInterface::OnInit(index);
    // Built before the slide that brings the page in, so the page is seen arriving.
    if (Stage* stage = GameStageOf()) {
        Build(*stage);
    }
}

void ShellPage::OnShow(std::shared_ptr<engine::ParamMap> Para) {
    PageInterface::OnShow(Para);
    // Moved only after the base class has been given Para, and before firstShown runs, so the hook
    // can already read shownWith().
    shownWith_ = std::move(Para);
    if (init) {
        return;
    }
    // Set before the hook is called, so an OnShow made from inside the hook does not run it a
    // second time.
    init = true;
    if (firstShown) {
        firstShown(*this);
    }
}

void ShellPage::Build(Stage& stage) {
    engine::Node& backdrop = stage.GetObject();
    backdrop.setName("Background");
    PageArt::AddBackground(backdrop, background);
    auto& holder = backdrop.AddComponent<DisplayObject>();
    addChild(&holder);
    // The picture is centred on its node, so the node goes to the middle of the design area.
    holder.SetFlashPostion(DesignSpace::kWidth / 2, DesignSpace::kHeight / 2);
    AddCaption(stage, *this, caption, DesignSpace::kWidth / 2, kCaptionY);
    for (const Button& button : buttons) {
        AddButton(stage, button);
    }
}

void ShellPage::AddCaption(Stage& stage, DisplayObjectContainer& holder, const std::string& text, float x,
                           float y) {
    engine::Node* made = stage.GetInstantiateObject("Font");
    auto* label = made != nullptr ? made->GetComponent<ImageText>() : nullptr;
    // Without a label the page just lacks this text; the rest of it is still built.
    if (label != nullptr) {
        PageArt::AddCaption(holder, *label, text, x, y);
    }
}

void ShellPage::AddButton(Stage& stage, const Button& button) {
    engine::Node& node = stage.GetObject();
    node.setName(button.caption);
    auto& art = node.AddComponent<engine::SpriteRenderer>("ui", button.region, kButtonSize);
    art.setSortingLayerName(DesignSpace::kUiLayer);
    art.materials().emplace_back();
    // Shows one frame of the strip, a third of its width, instead of squeezing all three into the
    // button.
    art.materials().back().setMainTextureScale({1 / kButtonFrames, 1});
    node.AddComponent<engine::BoxCollider>(kButtonSize);
    auto& pressable = node.AddComponent<ShellButton>();
    // The press function is copied, so the button does not depend on the list entry, but the page
    // is held by pointer and must outlive the button. The wrapper makes action non-empty, so the
    // test in Pressed cannot catch an empty press: each entry needs one.
    pressable.action = [this, press = button.press] { press(*this); };
    addChild(&pressable);
    pressable.SetFlashPostion(button.x, button.y);
    AddCaption(stage, *this, button.caption, button.x, button.y);
}

}  // namespace content
