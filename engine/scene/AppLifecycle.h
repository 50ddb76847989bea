#pragma once

namespace engine {

class InputRecorder;
class Scene;

// The app's pause, resume and quit, decided in one place. The desktop backend's window events and
// scripted input report what happened to the window; this raises the scene's application hooks and
// stops the game's clock while the app is paused, as a phone stops an app in the background.
//
// The app is paused while its window has lost the focus or is minimised, and runs again once it has
// the focus with the window shown. A change of the paused state raises OnApplicationPause once, so a
// focus loss together with a minimise is one pause, and a restore together with a focus gain is one
// resume. Every focus report raises OnApplicationFocus, before the pause change it causes. A paused
// app keeps running frames: they are drawn and counted, but no game time passes in them.
//
// The pause hook is where the players of music and sounds stop and resume.
class AppLifecycle {
  public:
    explicit AppLifecycle(Scene& scene) : scene_(scene) {}

    void SetFocused(bool focused);
    void SetMinimised(bool minimised);
    // The window was closed or the user asked to quit: OnApplicationQuit, once; the loop then ends.
    void Quit();
    // Where each report of the window is recorded as well; null for none.
    void ReportTo(InputRecorder* recorder) { recorder_ = recorder; }

    bool focused() const { return focused_; }
    bool minimised() const { return minimised_; }
    bool paused() const { return paused_; }
    bool quitRequested() const { return quitRequested_; }

  private:
    void UpdatePause();

    Scene& scene_;
    InputRecorder* recorder_ = nullptr;
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
