/*
 * Turns focus, minimise and quit reports into the scene's application hooks: a report goes to the
 * recorder first, if one is set, and UpdatePause then derives the paused state from the two stored
 * window flags.
 */
#include "engine/scene/AppLifecycle.h"

#include "engine/base/Clock.h"
#include "engine/input/InputRecorder.h"
#include "engine/scene/Scene.h"

namespace engine {

void AppLifecycle::SetFocused(bool focused) {
    if (recorder_ != nullptr) {
        recorder_->Window(focused ? InputAction::Kind::FocusGained : InputAction::Kind::FocusLost);
    }
    focused_ = focused;
    scene_.RaiseApplicationFocus(focused);
    UpdatePause();
}

void AppLifecycle::SetMinimised(bool minimised) {
    if (recorder_ != nullptr) {
        recorder_->Window(minimised ? InputAction::Kind::Minimise : InputAction::Kind::Restore);
    }
    minimised_ = minimised;
    UpdatePause();
}

void AppLifecycle::Quit() {
    if (recorder_ != nullptr) {
        recorder_->Window(InputAction::Kind::Quit);
    }
    // A repeated quit is still recorded above but raises no second hook.
    if (quitRequested_) {
        return;
    }
    quitRequested_ = true;
    scene_.RaiseApplicationQuit();
}

void AppLifecycle::UpdatePause() {
    const bool paused = !focused_ || minimised_;
    // Losing the focus and then minimising gives paused twice, so the second call stops here.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    scene_.clock().setPaused(paused);
    scene_.RaiseApplicationPause(paused);
}

}  // namespace engine
