/*
 * Routes pointer events, the page's keys and the end of the clip's animation into one sequence of
 * taking, holding and dropping. TakeHammer pays and makes the clip, HoldAtPointer or HoldOver
 * moves it, and DropOn either starts the strike or refunds the gems. The page's _hammer_in_hand
 * and this object's tmpTile carry the state: the first is set while a hammer is out, the second
 * marks a strike under way.
 */
#include "game/HammerScript.h"

#include "config/GameConfig.h"
#include "core/display/ISoundPlayer.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/base/Log.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/MainPage.h"

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::MovieClip;
using Norvane::Core::Events::EventHandlerFunction;

MainPage* HammerScript::Page() const {
    auto* page = dynamic_cast<MainPage*>(root());
    if (page == nullptr) {
        engine::Log::Warning("HammerScript: the hammer is not on the game page");
    }
    return page;
}

void HammerScript::OnPointerDown() {
    DisplayObjectContainer::OnPointerDown();
    HammerDown();
}

void HammerScript::OnPointerDrag() {
    DisplayObjectContainer::OnPointerDrag();
    HammerDrag();
}

void HammerScript::OnPointerUp() {
    DisplayObjectContainer::OnPointerUp();
    HammerUp();
}

void HammerScript::HammerDown() {
    TakeHammer();
}

bool HammerScript::TakeHammer() {
    MainPage* page = Page();
    // CanyDrag is more than a question: when it agrees it also takes the gems, so it is asked once
    // for each hammer.
    if (page == nullptr || !page->CanyDrag(kToolName) || HammerSelectObj) {
        return false;
    }
    CreateHammer();
    page->_hammer_in_hand = true;
    return true;
}

void HammerScript::PickUpOver(const DisplayObject& target) {
    if (TakeHammer()) {
        HoldOver(target);
    }
}

void HammerScript::HoldOver(const DisplayObject& target) {
    if (MovieClip* clip = HammerSelectObj.get()) {
        const float unit = engine::DesignSpace::kUnitsPerWorldUnit;
        // World y grows upward while design y grows downward, so the grip's y is added here but
        // subtracted in HoldAtPointer. Dividing by unit turns design units into world units.
        clip->node().setPosition(target.node().position() + engine::Vec3{-kGripX / unit, kGripY / unit, 0});
    }
}

bool HammerScript::holding() const {
    const MainPage* page = Page();
    return page != nullptr && page->_hammer_in_hand && HammerSelectObj && !tmpTile;
}

void HammerScript::HammerDrag() {
    MainPage* page = Page();
    if (page == nullptr || !page->_hammer_in_hand) {
        return;
    }
    // A hammer already paid for may still lack its clip; it is made here without charging again.
    if (!HammerSelectObj) {
        CreateHammer();
    } else {
        HoldAtPointer();
    }
}

void HammerScript::HammerUp() {
    // A press that the page refused still ends in a release, which stops here.
    if (!holding()) {
        return;
    }
    const engine::Camera* camera = scene().mainCamera();
    const engine::Vec2 screen = scene().pointer().position();
    DropOn(camera != nullptr ? Page()->GetTileByPostion(camera->ScreenToWorldPoint({screen.x, screen.y, 0}))
                             : nullptr);
}

void HammerScript::DropOn(Tile* target) {
    if (!holding()) {
        return;
    }
    MainPage* page = Page();
    MovieClip* clip = HammerSelectObj.get();
    // Setting tmpTile makes holding() false, so another release or key press during the strike
    // does nothing.
    tmpTile = target;
    if (tmpTile) {
        if (auto* sound = Sound()) {
            sound->PlaySound(GameConfig::HumerClip);
        }
        // _hammer_in_hand stays set while the strike plays, which keeps the page from selecting,
        // pausing or starting another tool; HumerToTile clears it.
        clip->addEventListener(MovieClip::MOVIE_COMPLETED,
                               EventHandlerFunction::Of<&HammerScript::DoRemoveHammer>(*this));
        clip->play();
        return;
    }
    page->ResumeGemsNum(kToolName);
    DropClip();
    page->_hammer_in_hand = false;
}

void HammerScript::CreateHammer() {
    if (!HammerSelect_link.valid()) {
        engine::Log::Error("HammerScript: no hammer clip template");
        return;
    }
    MovieClip& clip = HammerSelect_link.Instantiate(scene());
    addChild(&clip);
    if (auto* sprite = clip.node().GetComponent<engine::SpriteRenderer>()) {
        sprite->setSortingLayerName(kClipLayer);
        sprite->setSortingOrder(kClipOrder);
    }
    clip.init(1, kClipFrames, false, false);
    HammerSelectObj = &clip;
    HoldAtPointer();
}

void HammerScript::HoldAtPointer() {
    if (MovieClip* clip = HammerSelectObj.get()) {
        clip->SetFlashPostion(mouseX() - kGripX, mouseY() - kGripY);
    }
}

void HammerScript::DoRemoveHammer() {
    if (MovieClip* clip = HammerSelectObj.get()) {
        clip->removeEventListener(MovieClip::MOVIE_COMPLETED,
                                  EventHandlerFunction::Of<&HammerScript::DoRemoveHammer>(*this));
    }
    DropClip();
    if (Tile* tile = tmpTile.get()) {
        tmpTile = nullptr;
        if (MainPage* page = Page()) {
            page->HumerToTile(tile);
        }
    }
}

void HammerScript::DropClip() {
    if (MovieClip* clip = HammerSelectObj.get()) {
        clip->Dispose();
    }
    HammerSelectObj = nullptr;
}

void HammerScript::Dispose() {
    if (deleted()) {
        return;
    }
    DisplayObjectContainer::Dispose();
    node().Destroy();
}
