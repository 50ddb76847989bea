/*
 * Runs a toast from its text to its own disposal without outside help. Init builds the caption and
 * fits the background, then the base plays the in-animation; its end starts the stay timer, the
 * timer's end asks for the out-animation, and the end of that disposes the window. With the base's
 * default times this takes 0.4 + 1.3 + 0.1 + 0.4 = 2.2 seconds.
 */
#include "pages/Tip.h"

#include "core/events/EventHandlerFunction.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Norvane::Core::Window {

using Events::EventHandlerFunction;
using Utils::Timer;
using Utils::TimerEvent;

void Tip::MakeDimissTime() {
    if (DimissTime) {
        return;
    }
    engine::Node& holder = node().scene().CreateNode("DimissTime", &node());
    Timer& timer = holder.AddComponent<Timer>();
    addChild(&timer);
    timer.init(Timer::TIMER_ONELOOP_UPDATE, kStayTime, 1);
    DimissTime = &timer;
}

void Tip::Init(const std::string& fontName, const std::string& txtstr,
               std::shared_ptr<engine::ParamMap> Para) {
    // The cast gives the braced list a single element type, which the loop needs, as Text is a
    // container reference.
    for (Display::DisplayObject* piece :
         {static_cast<Display::DisplayObject*>(Text.get()), leftObj.get(), centerObj.get(), rightObj.get()}) {
        if (piece != nullptr) {
            addChild(piece, false);
        }
    }
    for (Display::DisplayObject* piece : {leftObj.get(), centerObj.get(), rightObj.get()}) {
        if (piece != nullptr) {
            piece->setAlpha(kPieceAlpha);
        }
    }
    MakeDimissTime();
    float maxWidth = 0;
    if (Text && Font_link.valid()) {
        Fonts::ImageText& caption = Font_link.Instantiate(node().scene(), &Text->node());
        Text->addChild(&caption);
        caption.Init(fontName, txtstr, Para);
        maxWidth = caption.FontWidth();
    } else {
        engine::Log::Warning("tip has no text holder or font template");
    }
    // A caption 200 wide scales the 10 wide middle by 20 and moves each 25 wide cap outwards by
    // 100 + 12.5 = 112.5. The caps move from their present x, so Init must run only once on a
    // toast.
    if (centerObj) {
        centerObj->setScaleX(maxWidth / center_width);
    }
    if (leftObj) {
        leftObj->setX(leftObj->x() - (maxWidth / 2 + left_width / 2));
    }
    if (rightObj) {
        rightObj->setX(rightObj->x() + maxWidth / 2 + right_width / 2);
    }
    // A toast only passes a message: play goes on under it.
    setModal(false);
    // This comes last because the base reads the modal flag and starts the animation here. Id 25
    // lies above the random range, so it is kept as given and ContainWindow can find it.
    WindowsBase::Init(WindowId, nullptr);
}

void Tip::WindowsIn(const std::string& /*para*/) {
    if (Timer* timer = DimissTime.get()) {
        timer->addEventListener(TimerEvent::TIMER_COMPLETE,
                                EventHandlerFunction::Of<&Tip::WaitDissComplete>(*this));
        timer->start();
    }
}

void Tip::WaitDissComplete() {
    if (Timer* timer = DimissTime.get()) {
        timer->removeEventListener(TimerEvent::TIMER_COMPLETE,
                                   EventHandlerFunction::Of<&Tip::WaitDissComplete>(*this));
    }
    HideWindow("test");
}

void Tip::WindowsOut(const std::string& /*Type*/) {
    Dispose();
}

void Tip::Dispose() {
    if (Timer* timer = DimissTime.get()) {
        timer->Dispose();
    }
    DimissTime = nullptr;
    WindowsBase::Dispose();
}

}  // namespace Norvane::Core::Window
