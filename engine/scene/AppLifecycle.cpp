#include "engine/scene/AppLifecycle.h"

#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"

namespace engine {

void AppLifecycle::SetFocused(bool focused) {
    focused_ = focused;
    scene_.RaiseApplicationFocus(focused);
    UpdatePause();
}

void AppLifecycle::SetMinimised(bool minimised) {
    minimised_ = minimised;
    UpdatePause();
}

void AppLifecycle::Quit() {
    if (quitRequested_) {
        return;
    }
    quitRequested_ = true;
    scene_.RaiseApplicationQuit();
}

void AppLifecycle::UpdatePause() {
    const bool paused = !focused_ || minimised_;
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    scene_.clock().setPaused(paused);
    scene_.RaiseApplicationPause(paused);
}

}  // namespace engine
