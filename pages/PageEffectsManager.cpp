/*
 * Runs a page change as two halves of ChangeScene. With move true, MoveScene makes the arriving
 * page and Slide starts the camera; with move false, the old page goes, the new page and the
 * camera return home and OnShow runs. Control reaches the second half through ChangeSceneComplete,
 * or early through CompleteRunningSlide. The two page references, sliding_ and slidePara_ carry
 * the state between the halves.
 */
#include "pages/PageEffectsManager.h"

#include <exception>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/display/CoordinateSystem.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTween.h"
#include "engine/scene/Scene.h"
#include "pages/FlowAds.h"
#include "pages/PageInterface.h"
#include "pages/Stage.h"
#include "services/GameData.h"

using engine::DesignSpace;
using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::ScreenAdaptation;

namespace {

constexpr float kCameraZ = -10;

bool IsPortrait() {
    return GameData::getInstance().ScreenMode() == Constant::PORTRAIR;
}

ScreenAdaptation* FindScreenAdaptation(const engine::Scene& scene) {
    for (engine::Behaviour* behaviour : scene.Behaviours()) {
        if (auto* adaptation = dynamic_cast<ScreenAdaptation*>(behaviour)) {
            return adaptation;
        }
    }
    return nullptr;
}

}  // namespace

// GAME_STATE has to be set before the first ChangeScene, because MoveScene picks the template by
// it. With no page to leave, the menu page is shown before the constructor returns.
PageEffectsManager::PageEffectsManager(Stage& stage) : stage(stage), GAME_STATE(GameConfig::MENU_INDEX) {
    ScreenAdaptation* adaptation = FindScreenAdaptation(stage.scene());
    if (adaptation == nullptr) {
        // CameraObject stays empty here, so ChangeTo refuses later page changes too.
        engine::Log::Error("PageEffectsManager: the scene has no ScreenAdaptation, no page is shown");
        return;
    }
    CameraObject = adaptation;
    adaptation->init();
    ChangeScene(true, "Come", engine::ParamMap::Make());
}

void PageEffectsManager::GoToPage(int Page_id, std::shared_ptr<engine::ParamMap> Para) {
    ChangeTo(Page_id, "Come", std::move(Para));
}

void PageEffectsManager::BackToPage(int Page_id, std::shared_ptr<engine::ParamMap> Para) {
    ChangeTo(Page_id, "Back", std::move(Para));
}

// Page ids start at 1 and templates at 0, so page 3 is made from template 2.
void PageEffectsManager::ChangeTo(int Page_id, const std::string& direct,
                                  std::shared_ptr<engine::ParamMap> Para) {
    // Tested before any state changes, so a refused request leaves the current page and a running
    // slide as they are.
    if (!CameraObject || stage.PageTemplate(Page_id - 1) == nullptr) {
        return;
    }
    // PreGameView still holds the page the running slide is leaving. Overwriting it first would
    // lose the reference through which that page is disposed.
    if (sliding_) {
        CompleteRunningSlide();
    }
    PreGameView = CurGameView;
    // An empty CurGameView is what makes MoveScene create the new page.
    CurGameView = nullptr;
    GAME_BEFORE_STATE = GAME_STATE;
    GAME_STATE = Page_id;
    ChangeScene(true, direct, Para ? std::move(Para) : engine::ParamMap::Make());
}

void PageEffectsManager::CompleteRunningSlide() {
    if (ScreenAdaptation* camera = CameraObject.get()) {
        engine::NodeTween::Stop(camera->node());
    }
    // The pointer is passed by value, so the parameters outlive the reset of slidePara_ inside
    // ChangeScene.
    ChangeScene(false, "Come", slidePara_);
}

void PageEffectsManager::ChangeScene(bool move, const std::string& MoveDirect,
                                     std::shared_ptr<engine::ParamMap> Para) {
    if (move) {
        MoveScene(MoveDirect, std::move(Para));
        return;
    }
    // Cleared before the pages' own code runs: a page that asks for another page in its OnShow
    // then starts a new slide instead of completing this one a second time.
    sliding_ = false;
    slidePara_.reset();
    // The old page still stands at the home position, so it goes before the new page is put there.
    ChearBeforeScene();
    if (PageInterface* page = CurGameView.get()) {
        page->SetFlashPostion(0, 0);
    }
    if (ScreenAdaptation* camera = CameraObject.get()) {
        // Only the axis of the slide returns to 0, x in portrait and y in landscape; the other
        // keeps its value.
        const engine::Vec3 at = camera->node().position();
        camera->node().setPosition(IsPortrait() ? engine::Vec3{0, at.y, kCameraZ}
                                                : engine::Vec3{at.x, 0, kCameraZ});
    }
    InitCurentScene(Para ? std::move(Para) : engine::ParamMap::Make());
}

void PageEffectsManager::MoveScene(const std::string& direct, std::shared_ptr<engine::ParamMap> Para) {
    if (!CurGameView) {
        const engine::Prefab<PageInterface>* page = stage.PageTemplate(GAME_STATE - 1);
        if (page == nullptr) {
            return;
        }
        PageInterface& arriving = page->Instantiate(stage.scene());
        CurGameView = &arriving;
        stage.addChild(&arriving);
        if (stage.PageMade) {
            stage.PageMade(arriving);
        }
        CallPage(arriving, "OnInit", [&arriving, this] { arriving.OnInit(GAME_STATE); });
    }
    if (direct == "Come") {
        if (!PreGameView) {
            ChangeScene(false, "Come", std::move(Para));
            return;
        }
        slidePara_ = std::move(Para);
        Slide(1);
    } else if (direct == "Back") {
        slidePara_ = std::move(Para);
        Slide(-1);
    } else {
        engine::Log::Warning("PageEffectsManager: unknown slide direction \"" + direct + "\"");
    }
}

float PageEffectsManager::VisibleScreen() const {
    const bool portrait = IsPortrait();
    const ScreenAdaptation* adaptation = CameraObject.get();
    const auto* camera = adaptation != nullptr ? adaptation->node().GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr) {
        return portrait ? CoordinateSystem::Engine_Clip_Width : CoordinateSystem::Engine_Clip_Height;
    }
    const engine::Rect view = camera->WorldView();
    return portrait ? view.width : view.height;
}

void PageEffectsManager::Slide(float screens) {
    const bool portrait = IsPortrait();
    // In portrait with a view 8 wide, +1 puts the page 8 world units along x, converted to design
    // units, and sends the camera to x = 8. In landscape with a view 6 high, -1 gives the page a y
    // of -6 world units and the camera a target of +6.
    const float step = screens * VisibleScreen();
    // Pages move down the design space's y, the camera up the world's.
    const float cameraTarget = portrait ? step : -step;
    if (PageInterface* page = CurGameView.get()) {
        const float pagePosition = step * DesignSpace::kUnitsPerWorldUnit;
        if (portrait) {
            page->setX(pagePosition);
        } else {
            page->setY(pagePosition);
        }
    }
    ScreenAdaptation* camera = CameraObject.get();
    if (camera == nullptr) {
        ChangeScene(false, "Come", slidePara_);
        return;
    }
    engine::NodeTweenOptions options;
    options.time = portrait ? kPortraitSlideSeconds : kLandscapeSlideSeconds;
    options.onComplete = "ChangeSceneComplete";
    options.completeTarget = &stage.node();
    // The parameters travel with the tween for a normal end; slidePara_ keeps them for an early
    // one.
    options.completeParam = engine::Variant(slidePara_);
    sliding_ = true;
    if (portrait) {
        engine::NodeTween::MoveWorldX(camera->node(), cameraTarget, std::move(options));
    } else {
        engine::NodeTween::MoveWorldY(camera->node(), cameraTarget, std::move(options));
    }
}

void PageEffectsManager::ChearBeforeScene() {
    PageInterface* leaving = PreGameView.get();
    if (leaving == nullptr) {
        PreGameView = nullptr;
        return;
    }
    if (FlowAds* flowAds = stage.FlowAdsObject()) {
        flowAds->HideFlowAds();
    }
    CallPage(*leaving, "Dispose", [leaving] { leaving->Dispose(); });
    // A page whose disposal failed half-way must not stay behind in the scene.
    if (PreGameView) {
        leaving->node().Destroy();
    }
    PreGameView = nullptr;
}

void PageEffectsManager::InitCurentScene(std::shared_ptr<engine::ParamMap> Para) {
    if (PageInterface* page = CurGameView.get()) {
        CallPage(*page, "OnShow", [page, &Para] { page->OnShow(Para); });
    }
}

void PageEffectsManager::ChangeSceneComplete(std::shared_ptr<engine::ParamMap> Para) {
    ChangeScene(false, "Come", std::move(Para));
}

void PageEffectsManager::CallPage(PageInterface& page, const char* operation,
                                  const std::function<void()>& call) {
    // Built before the call, because after a Dispose the page may no longer be there to give its
    // name.
    const std::string who = page.PageName + "." + operation;
    try {
        call();
    } catch (const std::exception& failure) {
        engine::Log::Error("PageEffectsManager: " + who + " failed: " + failure.what());
    } catch (...) {
        engine::Log::Error("PageEffectsManager: " + who + " failed");
    }
}
