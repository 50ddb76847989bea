/*
 * Holds back a window's buttons and runs the optional advertisement delay. A derived window calls
 * HideUntilShown and DrawInterstitial before it opens; WindowsIn then either reveals at once or
 * starts a timer whose completion calls ShowButtomHanle. The flag showInter carries the draw's
 * result from one step to the next.
 */
#include "pages/InterstitialWindow.h"

#include "core/events/EventHandlerFunction.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "services/GameData.h"

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

void InterstitialWindow::HideUntilShown(std::initializer_list<DisplayObject*> pieces) {
    for (DisplayObject* piece : pieces) {
        if (piece != nullptr) {
            piece->setVisible(false);
            hiddenUntilShown_.emplace_back(piece);
        }
    }
}

void InterstitialWindow::DrawInterstitial(int above, const DisplayObject* spinnerPlace) {
    // With a limit of 4, a draw of 4 returns here and a draw of 5 goes on.
    if (engine::Random::Shared().Range(0, 10) <= above) {
        return;
    }
    // Set before the template is checked, so a window without a loading view still makes its
    // requests and waits out the delay.
    showInter = true;
    if (!loadView_link.valid()) {
        engine::Log::Warning("window " + node().name() + " has no loading view template");
        return;
    }
    LoadView& view = loadView_link.Instantiate(node().scene());
    addChild(&view);
    loadView_object = &view;
    view.init(spinnerPlace != nullptr ? spinnerPlace->x() : 0,
              spinnerPlace != nullptr ? spinnerPlace->y() : 0, nullptr);
}

void InterstitialWindow::WindowsIn(const std::string& /*para*/) {
    if (!showInter) {
        ShowButtomHanle();
        return;
    }
    GameData::getInstance().ShowInterstitial();
    Timer& delay = node().scene().CreateNode("DelayTimer", &node()).AddComponent<Timer>();
    addChild(&delay);
    delay.init(Timer::TIMER_LOOP_TIMES, kAdvertDelay, 1, nullptr);
    delay.addEventListener(TimerEvent::TIMER_COMPLETE,
                           EventHandlerFunction::Of<&InterstitialWindow::ShowButtomHanle>(*this));
    delay.start();
    DelayTimer = &delay;
}

// Serves both the reveal and Dispose. Each ref is cleared after use, so a second call finds
// nothing to end.
void InterstitialWindow::DisposeDelay() {
    if (Timer* delay = DelayTimer.get()) {
        delay->Dispose();
    }
    DelayTimer = nullptr;
    if (LoadView* view = loadView_object.get()) {
        view->Dispose();
    }
    loadView_object = nullptr;
}

void InterstitialWindow::ShowButtomHanle() {
    DisposeDelay();
    for (const engine::Ref<DisplayObject>& piece : hiddenUntilShown_) {
        // A piece may have gone since it was hidden, so each ref is tested again.
        if (piece) {
            piece->setVisible(true);
        }
    }
    hiddenUntilShown_.clear();
    ArmButtons();
    AfterButtonsShown();
    if (showInter) {
        GameData::getInstance().ShowInterstitial();
    }
}

void InterstitialWindow::Dispose() {
    if (deleted()) {
        return;
    }
    // Ends a delay still running when the window closes early, before the base class disposes of
    // the window itself.
    DisposeDelay();
    WindowsBase::Dispose();
}
