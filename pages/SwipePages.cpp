/*
 * Shows a row of pages one at a time, building a page only when it is turned to and carrying it on
 * a strip node. A press on an arrow asks for a turn; flipPage places the arriving page beside the
 * old one and starts a tween on the strip, whose end returns as a named message to
 * ChangePageComplete. That step restores the resting layout, so each turn starts from the same
 * positions. flipReady is cleared when a slide starts and set when it ends.
 */
#include "pages/SwipePages.h"

#include <utility>

#include "config/GameConfig.h"
#include "core/display/CoordinateSystem.h"
#include "core/display/ISoundPlayer.h"
#include "core/display/ScreenAdaptation.h"
#include "core/events/EventHandlerFunction.h"
#include "core/events/MouseEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/NodeTween.h"
#include "engine/scene/Scene.h"

using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Events::MouseEvent;

namespace {

void ShowArrow(const engine::Ref<SimpleButton>& arrow, bool shown) {
    if (SimpleButton* button = arrow.get()) {
        button->setVisible(shown);
    }
}

}  // namespace

void SwipePages::Start() {
    AdapteInterface::Start();
    Init();
}

// Without the empty template it returns before the strip exists and before the arrows get their
// handlers, so no turn can start later.
void SwipePages::Init() {
    totalPage = static_cast<int>(pagesLink.size());
    if (!empty_link.valid()) {
        engine::Log::Warning("SwipePages: no empty template; no pages are shown");
        return;
    }
    engine::Node& strip = empty_link.Instantiate(scene(), &node());
    strip.setName("roadParent");
    roadParent = &strip;
    ShowArrow(flipPrev, true);
    ShowArrow(flipNext, true);
    flipPage("init");
    if (SimpleButton* arrow = flipPrev.get()) {
        arrow->addEventListener(MouseEvent::MOUSE_UP,
                                EventHandlerFunction::Of<&SwipePages::PrevPageHandle>(*this));
    }
    if (SimpleButton* arrow = flipNext.get()) {
        arrow->addEventListener(MouseEvent::MOUSE_UP,
                                EventHandlerFunction::Of<&SwipePages::NextPageHandle>(*this));
    }
}

// Type, strip and range are checked before any state changes, so a refused turn leaves the shown
// page as it was. flipReady is not checked here: PrevPage and NextPage do that before they call.
void SwipePages::flipPage(const std::string& type) {
    const bool next = type == "next";
    const bool prev = type == "prev";
    if (!next && !prev && type != "init") {
        engine::Log::Warning("SwipePages: no page turn \"" + type + "\"");
        return;
    }
    engine::Node* strip = roadParent.get();
    if (strip == nullptr) {
        return;
    }
    // From page 2 of 3, "next" gives 3 and "prev" gives 1. With no page templates even the 1 of
    // "init" exceeds totalPage 0, and nothing is shown.
    const int target = next ? curPageNum + 1 : prev ? curPageNum - 1 : 1;
    if (target < 1 || target > totalPage) {
        engine::Log::Warning("SwipePages: no page " + std::to_string(target));
        return;
    }
    beforepageObject = curentpageObject;
    engine::Node& page = empty_link.Instantiate(scene(), strip);
    curentpageObject = &page;
    curPageNum = target;
    const float screen = CoordinateSystem::Engine_DesignWidth;
    if (next || prev) {
        page.setPosition(Home() + engine::Vec3{next ? screen : -screen, 0, 0});
    }
    prevEnable = curPageNum > 1;
    nextEnable = curPageNum < totalPage;
    SwipeOne& content = pagesLink[static_cast<std::size_t>(curPageNum - 1)].Instantiate(scene(), &page);
    // The offset is taken from the page's own position, and the content rides along as its child.
    // With 100 clipped units it sits 75 above the page.
    content.node().setPosition(page.position() +
                               engine::Vec3{0, kClipShare * ScreenAdaptation::clip_engine_height, 0});
    ShowArrow(flipPrev, prevEnable);
    ShowArrow(flipNext, nextEnable);
    if (!next && !prev) {
        ChangePageComplete();
        return;
    }
    flipReady = false;
    engine::NodeTweenOptions options;
    options.time = kSlideSeconds;
    options.onComplete = "ChangePageComplete";
    options.completeTarget = &node();
    // With home at x 0 and a screen 640 wide, the next page waits at 640; moving the strip to -640
    // brings it to 0 and the old page to -640.
    engine::NodeTween::MoveWorldX(*strip, Home().x + (next ? -screen : screen), std::move(options));
}

void SwipePages::ChangePageComplete() {
    if (engine::Node* left = beforepageObject.get()) {
        left->Destroy();
    }
    beforepageObject = nullptr;
    // The strip must go home first, because moving it carries the page: after that "next" turn the
    // page stands at 640 again, and the second step puts it at 0.
    for (engine::Node* home : {roadParent.get(), curentpageObject.get()}) {
        if (home != nullptr) {
            home->setPosition(Home());
        }
    }
    flipReady = true;
}

// The sound comes before the check, so it is heard even when the turn is refused.
void SwipePages::PrevPageHandle() {
    PlayArrowSound();
    PrevPage();
}

void SwipePages::NextPageHandle() {
    PlayArrowSound();
    NextPage();
}

void SwipePages::PrevPage() {
    if (flipReady && prevEnable) {
        flipPage("prev");
    }
}

void SwipePages::NextPage() {
    if (flipReady && nextEnable) {
        flipPage("next");
    }
}

void SwipePages::Dispose() {
    if (deleted()) {
        return;
    }
    AdapteInterface::Dispose();
    node().Destroy();
}

bool SwipePages::Receive(std::string_view name, const engine::Variant& param) {
    static const engine::MessageTable<SwipePages> kMessages{
        {"ChangePageComplete", &SwipePages::ReceiveChangePageComplete}};
    return kMessages.Dispatch(*this, name, param) || AdapteInterface::Receive(name, param);
}

void SwipePages::ReceiveChangePageComplete(const engine::Variant& /*param*/) {
    ChangePageComplete();
}

void SwipePages::PlayArrowSound() {
    if (Norvane::Core::Display::ISoundPlayer* sound = Sound()) {
        sound->PlaySound(GameConfig::ButtonClip, kArrowVolume, 0, 0);
    }
}

engine::Vec3 SwipePages::Home() const {
    return node().position();
}
