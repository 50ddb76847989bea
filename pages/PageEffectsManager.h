#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Display {
class ScreenAdaptation;
}

class PageInterface;
class Stage;

// Keeps the current page. A change clones the new page, puts it one screen beside the old one and
// slides the camera over; when the slide ends the old page is disposed, the new one is put home, the
// camera set back and the new page shown. A change asked for during a slide first completes the
// running one at once, so no page is ever left behind.
class PageEffectsManager {
  public:
    Stage& stage;
    // The page being left, until it is disposed.
    engine::Ref<PageInterface> PreGameView;
    // The current (or arriving) page.
    engine::Ref<PageInterface> CurGameView;
    engine::Ref<Norvane::Core::Display::ScreenAdaptation> CameraObject;
    int GAME_BEFORE_STATE = 0;
    int GAME_STATE;

    // Fits the screen with the scene's screen adaptation and shows the menu page without a slide.
    explicit PageEffectsManager(Stage& stage);

    void GoToPage(int Page_id, std::shared_ptr<engine::ParamMap> Para = nullptr);
    void BackToPage(int Page_id, std::shared_ptr<engine::ParamMap> Para = nullptr);
    // With move, starts the change in the direction "Come" or "Back"; without, finishes it.
    void ChangeScene(bool move, const std::string& MoveDirect, std::shared_ptr<engine::ParamMap> Para);
    void MoveScene(const std::string& direct, std::shared_ptr<engine::ParamMap> Para);
    void ChearBeforeScene();
    void InitCurentScene(std::shared_ptr<engine::ParamMap> Para);
    void ChangeSceneComplete(std::shared_ptr<engine::ParamMap> Para);

    bool sliding() const { return sliding_; }

    static constexpr float kPortraitSlideSeconds = 0.5f;
    static constexpr float kLandscapeSlideSeconds = 0.6f;

  private:
    void ChangeTo(int Page_id, const std::string& direct, std::shared_ptr<engine::ParamMap> Para);
    // Stops the running slide and finishes its change at once.
    void CompleteRunningSlide();
    // One visible screen, the step between two pages in a slide, in world units: the camera's view
    // across in portrait mode, down in landscape mode. A view wider than the design area shows more
    // than the design width, and a page placed nearer would show before its slide.
    float VisibleScreen() const;
    // Starts the slide to the page `screens` visible screens beside (+1 forward, -1 back).
    void Slide(float screens);
    // Runs one of a page's own operations; a failure inside it is logged and the change goes on.
    static void CallPage(PageInterface& page, const char* operation, const std::function<void()>& call);

    bool sliding_ = false;
    std::shared_ptr<engine::ParamMap> slidePara_;
};
