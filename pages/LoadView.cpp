/*
 * Turns a spinner on enter-frame ticks and, when asked, writes a caption and times the view's end.
 * init places the view and applies the options before start subscribes DoHandle. A delay runs on a
 * one-loop Timer whose completion reaches DelLoadHandle, which either reports to the owner by
 * event or disposes the view.
 */
#include "pages/LoadView.h"

#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"

using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Fonts::ImageText;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

namespace {

constexpr float kFullTurn = 360;

}  // namespace

void LoadView::init(float tmp_x, float tmp_y, std::shared_ptr<engine::ParamMap> Para) {
    SetFlashPostion(tmp_x, tmp_y);
    if (Para) {
        // Without a bool under this name endSendEvent keeps the value it had.
        if (const bool* send = Para->Get("endSendEvent").TryGet<bool>()) {
            endSendEvent = *send;
        }
        if (const auto text = Para->Get("showTxt").AsString(); text && !text->empty()) {
            ShowCaption(*text);
        }
        // Without a positive delay no timer is made, and the view stays until its owner disposes
        // it.
        if (const float delay = Para->Get("delayDel").AsNumber().value_or(0); delay > 0) {
            StartDelay(delay);
        }
    }
    start();
}

void LoadView::ShowCaption(const std::string& text) {
    // A missing template costs only the caption; init goes on and the spinner still turns.
    if (!Font_link.valid()) {
        engine::Log::Warning("loadview has no font template");
        return;
    }
    auto& holder = node().scene().CreateNode("TxtHolder", &node()).AddComponent<DisplayObjectContainer>();
    addChild(&holder);
    holder.SetFlashPostion(0, kCaptionY);
    TxtHolder = &holder;
    ImageText& caption = Font_link.Instantiate(node().scene(), &holder.node());
    holder.addChild(&caption);
    caption.Init("font1", text,
                 engine::ParamMap::Make({{ImageText::Fonts_OffY, -14.0f},
                                         {ImageText::Fonts_FontWidth, 16.0f},
                                         {ImageText::Fonts_SortLayer, engine::DesignSpace::kGroundLayer},
                                         {ImageText::Fonts_SortId, 3},
                                         {ImageText::Fonts_Align, ImageText::alignCenter}}));
}

void LoadView::StartDelay(float seconds) {
    Timer& delay = node().scene().CreateNode("timer", &node()).AddComponent<Timer>();
    addChild(&delay);
    delay.init(Timer::TIMER_ONELOOP_UPDATE, seconds, 1);
    delay.addEventListener(TimerEvent::TIMER_COMPLETE,
                           EventHandlerFunction::Of<&LoadView::DelLoadHandle>(*this));
    delay.start();
    timer = &delay;
}

void LoadView::start() {
    addEventListener(Event::ENTER_FRAME, EventHandlerFunction::Of<&LoadView::DoHandle>(*this));
}

void LoadView::DoHandle() {
    angle += rotate_rate;
    // At the default rate 348 becomes 360, which is not above a full turn and stays; the next step
    // gives 372, wrapped to 12.
    if (angle > kFullTurn) {
        angle -= static_cast<int>(kFullTurn);
    }
    if (engine::Node* spinner = Load_mc.get()) {
        spinner->setLocalRotation(static_cast<float>(angle));
    }
}

// Clearing the reference makes a repeated call harmless: on a timed close DelLoadHandle calls this
// and then Dispose calls it again.
void LoadView::DisposeTimer() {
    if (Timer* held = timer.get()) {
        held->Dispose();
    }
    timer = nullptr;
}

void LoadView::DelLoadHandle() {
    // With endSendEvent the view lives on after the report, so the finished timer is dropped here
    // and not left for Dispose.
    DisposeTimer();
    if (endSendEvent) {
        dispatchEvent(EVENT_LOADVIEWCLOSE);
    } else {
        Dispose();
    }
}

void LoadView::Dispose() {
    if (deleted()) {
        return;
    }
    DisposeTimer();
    clearEvents();
    DisplayObjectContainer::Dispose();
}
