/*
 * Keeps an object's place, scale and rotation in design terms and writes them to its scene node,
 * converting through CoordinateSystem. The stored fields and the node are separate copies: setters
 * push the fields out, and the ReSet methods read the node back after it was changed directly.
 * Colour and alpha are painted over the whole node subtree. An ENTER_FRAME listener switches on a
 * flag that Update checks before it dispatches timed frames. Dispose detaches the object,
 * announces the removal, clears the links and destroys it, once only.
 */
#include "core/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/display/CoordinateSystem.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/IPage.h"
#include "core/display/ISoundPlayer.h"
#include "core/display/IStage.h"
#include "core/display/ScreenAdaptation.h"
#include "core/events/Event.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/RectMask.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display {

using Events::Event;

std::int32_t DisplayObject::EnterFrameId() {
    static const std::int32_t id = Event::IdOf(Event::ENTER_FRAME);
    return id;
}

// Writes both axes from the stored pair, so a y changed directly on the node is overwritten unless
// ReSetPostion(false) has read it back first.
void DisplayObject::setX(float value) {
    SetFlashPostion(value, display_mc_y);
}

void DisplayObject::setY(float value) {
    SetFlashPostion(display_mc_x, value);
}

// Uses the node's world position, whatever its parent: with a reference width of 480, world x 1
// gives 100 + 240 = 340.
float DisplayObject::worldX() const {
    return CoordinateSystem::EngineXToFlashX(node().position());
}

float DisplayObject::worldY() const {
    return CoordinateSystem::EngineYToFlashY(node().position());
}

// Paints white with this alpha, so it replaces a tint given by setColor, just as setColor replaces
// the alpha.
void DisplayObject::setAlpha(float value) {
    display_mc_alpha = value;
    alphaTo(node(), value);
}

void DisplayObject::setColor(engine::Color value) {
    ColorTo(node(), value);
}

// The source width must be set first, 0 meaning unset. A source of 200 at scale 0.5 gives 100.
float DisplayObject::width() const {
    if (display_mc_width == 0) {
        engine::Log::Error("error========not set mc source width");
        return 0;
    }
    return display_mc_width * scaleX();
}

// Changes the scale, not the source size: a value of 50 on a source of 200 sets scaleX to 0.25.
void DisplayObject::setWidth(float value) {
    if (display_mc_width == 0) {
        engine::Log::Error("error========not set mc source width");
        return;
    }
    setScaleX(value / display_mc_width);
}

float DisplayObject::height() const {
    if (display_mc_height == 0) {
        engine::Log::Error("error========not set mc source height");
        return 0;
    }
    return display_mc_height * scaleY();
}

void DisplayObject::setHeight(float value) {
    if (display_mc_height == 0) {
        engine::Log::Error("error========not set mc source height");
        return;
    }
    setScaleY(value / display_mc_height);
}

float DisplayObject::scaleX() const {
    return node().localScale().x;
}

// Both stored scales are written, so the y scale comes from the field and not from the node; z is
// set to 1.
void DisplayObject::setScaleX(float value) {
    display_mc_scalex = value;
    node().setLocalScale({display_mc_scalex, display_mc_scaley, 1});
}

float DisplayObject::scaleY() const {
    return node().localScale().y;
}

void DisplayObject::setScaleY(float value) {
    display_mc_scaley = value;
    node().setLocalScale({display_mc_scalex, display_mc_scaley, 1});
}

// Unequal axes are only logged; the x scale is returned all the same.
float DisplayObject::scale() const {
    const engine::Vec3 local = node().localScale();
    if (local.x != local.y) {
        engine::Log::Error("error========transform.localScale.x!=transform.localScale.y");
    }
    return local.x;
}

// Bypasses the stored scales. Call ReSetScaleX and ReSetScaleY before a later single-axis change
// that should keep this value on the other axis.
void DisplayObject::setScale(float value) {
    node().setLocalScale({value, value, value});
}

namespace {

// The pointer's screen point with one coordinate kept, in world units; the origin without a camera.
engine::Vec3 PointerWorld(const engine::Scene& scene, bool keepX) {
    const engine::Camera* camera = scene.mainCamera();
    if (camera == nullptr) {
        return {};
    }
    const engine::Vec2 screen = scene.pointer().position();
    return camera->ScreenToWorldPoint(keepX ? engine::Vec3{screen.x, 0, 0} : engine::Vec3{0, screen.y, 0});
}

}  // namespace

// Without a camera the world point is the origin, so the result is the middle of the reference
// width, 240 of 480.
float DisplayObject::worldMouseX() const {
    return CoordinateSystem::EngineXToFlashX(PointerWorld(scene(), true));
}

float DisplayObject::worldMouseY() const {
    return CoordinateSystem::EngineYToFlashY(PointerWorld(scene(), false));
}

void DisplayObject::setRoot(IPage* value) {
    display_mc_root = value;
}

void DisplayObject::setStage(IStage* value) {
    display_mc_stage = value;
}

// The object's own stage wins; otherwise the nearest one found along the chain of roots. Null
// means that no root on the way holds a stage.
IStage* DisplayObject::stage() const {
    if (IStage* own = display_mc_stage.get()) {
        return own;
    }
    // A page is its own root: the walk stops at the first root seen twice.
    std::vector<const DisplayObject*> seen{this};
    for (const DisplayObject* r = root(); r != nullptr; r = r->root()) {
        // All visited objects are compared, so a loop through several roots ends too, not just a
        // page that is its own root.
        if (std::find(seen.begin(), seen.end(), r) != seen.end()) {
            return nullptr;
        }
        if (IStage* found = r->display_mc_stage.get()) {
            return found;
        }
        seen.push_back(r);
    }
    return nullptr;
}

ISoundPlayer* DisplayObject::Sound() const {
    IStage* s = stage();
    return s != nullptr ? s->SoundManager() : nullptr;
}

ISoundPlayer* DisplayObject::Music() const {
    IStage* s = stage();
    return s != nullptr ? s->MusicManager() : nullptr;
}

// The field is stored before the check in SetFlashRotationZ, so a NaN stays in the field while the
// node keeps its last rotation.
void DisplayObject::setRotation(float value) {
    display_mc_rotation = value;
    SetFlashRotationZ();
}

bool DisplayObject::Enable() const {
    return node().activeSelf();
}

void DisplayObject::setEnable(bool value) {
    node().SetActive(value);
}

// When the active state already matches, the collider is left as it is; setEnable never touches
// it.
void DisplayObject::setVisible(bool value) {
    if (Enable() == value) {
        return;
    }
    setEnable(value);
    setColliderEnable(value);
}

void DisplayObject::setFramerate(int value) {
    if (value == display_mc_framerate) {
        return;
    }
    display_mc_framerate = value;
    // Seconds between frames: a rate of 25 gives 0.04.
    display_mc_speed = 1.0f / static_cast<float>(value);
}

// An object without a collider counts as enabled.
bool DisplayObject::colliderEnable() const {
    const auto* collider = node().GetComponent<engine::BoxCollider>();
    return collider == nullptr || collider->enabled();
}

void DisplayObject::setColliderEnable(bool value) {
    if (auto* collider = node().GetComponent<engine::BoxCollider>()) {
        collider->setEnabled(value);
    }
}

// The mask component is added on first use and reused afterwards.
engine::RectMask& DisplayObject::mask() {
    if (!display_mc_mask) {
        display_mc_mask = &node().AddComponent<engine::RectMask>();
    }
    return *display_mc_mask;
}

// The parent decides the origin. With a 480 x 800 reference, (340, 300) on the stage becomes (100,
// 100) from the centre and (1, 1) in world units; under another parent it becomes (3.4, -3).
void DisplayObject::SetFlashPostion(float x, float y) {
    display_mc_x = x;
    display_mc_y = y;
    SetPostion(CoordinateSystem::FlashXToEngineX(parent(), x),
               CoordinateSystem::FlashYToEngineY(parent(), y));
}

// Takes engine-oriented design units, y up, and leaves the fields alone. The node's z is kept, so
// moving an object doesn't change its depth.
void DisplayObject::SetPostion(float x, float y) {
    node().setLocalPosition(
        {CoordinateSystem::getRealPos(x), CoordinateSystem::getRealPos(y), node().localPosition().z});
}

// With true the stored position is applied to the node again, as needed after the reference size
// changes; with false the node's local position is read into the fields.
void DisplayObject::ReSetPostion(bool reset) {
    if (reset) {
        SetFlashPostion(display_mc_x, display_mc_y);
        return;
    }
    const engine::Vec3 local = node().localPosition();
    display_mc_x =
        CoordinateSystem::EngineXToFlashX(parent(), local.x * engine::DesignSpace::kUnitsPerWorldUnit);
    display_mc_y =
        CoordinateSystem::EngineYToFlashY(parent(), local.y * engine::DesignSpace::kUnitsPerWorldUnit);
}

void DisplayObject::ReSetScaleX() {
    display_mc_scalex = node().localScale().x;
}

void DisplayObject::ReSetScaleY() {
    display_mc_scaley = node().localScale().y;
}

void DisplayObject::SetFlashRotationZ() {
    if (std::isnan(display_mc_rotation)) {
        engine::Log::Error("is Nan============NaN");
        return;
    }
    // The sign flips because y points down in design space and up in the engine.
    node().setRotation(CoordinateSystem::RotationFlashToEngine(display_mc_rotation));
}

// Only the object's position enters here and in globalToLocal; its scale and rotation play no
// part.
void DisplayObject::localToGlobal(Utils::Point& p) const {
    p.offset(worldX(), worldY());
}

void DisplayObject::globalToLocal(Utils::Point& p) const {
    p.offset(-worldX(), -worldY());
}

// The point is in stage coordinates, not relative to this object: with a 480 x 800 reference,
// (340, 300) tests world point (1, 1).
bool DisplayObject::hitTest(const Utils::Point& p) const {
    if (node().GetComponent<engine::BoxCollider>() == nullptr) {
        return false;
    }
    const engine::Vec3 centred = CoordinateSystem::FlsahVerToEngine({p.x(), p.y(), 0});
    return hitPointTest({CoordinateSystem::getRealPos(centred.x), CoordinateSystem::getRealPos(centred.y)});
}

// True only if the collider the query returns is this object's own, so another collider returned
// for the same point makes it false.
bool DisplayObject::hitPointTest(engine::Vec2 v) const {
    const engine::BoxCollider* hit = engine::Physics2D::OverlapPoint(scene(), v);
    // The null check matters: with no hit and no collider here, the comparison alone would match
    // null with null.
    return hit != nullptr && hit == node().GetComponent<engine::BoxCollider>();
}

// Children are painted before the node's own renderer is looked up, so a node that has none still
// passes the colour down.
void DisplayObject::PaintSubtree(engine::Node& n, engine::Color color) {
    for (std::size_t i = 0; i < n.childCount(); ++i) {
        PaintSubtree(*n.child(i), color);
    }
    auto* renderer = n.GetComponent<engine::Renderer>();
    if (renderer == nullptr) {
        return;
    }
    if (renderer->materials().empty()) {
        renderer->material().setColor(color);
        return;
    }
    // Each material takes the colour in one place: _TintColor if it has that property, else
    // _Color, else its general colour.
    for (engine::Material& material : renderer->materials()) {
        if (material.HasProperty("_TintColor")) {
            material.SetColor("_TintColor", color);
        } else if (material.HasProperty("_Color")) {
            material.SetColor("_Color", color);
        } else {
            material.setColor(color);
        }
    }
}

void DisplayObject::alphaTo(engine::Node& n, float a) {
    PaintSubtree(n, engine::Color{1, 1, 1, a});
}

void DisplayObject::ColorTo(engine::Node& n, engine::Color c) {
    PaintSubtree(n, c);
}

// The parent field changes only after the event, so listeners run while it still holds the
// previous parent.
void DisplayObject::SetParent(DisplayObjectContainer* p) {
    if (p == nullptr) {
        setVisible(false);
        dispatchEvent(Event::REMOVED_FROM_STAGE);
    } else {
        if (!node().activeSelf()) {
            // Goes through setVisible so that the collider is enabled again together with the
            // node.
            setVisible(true);
        }
        dispatchEvent(Event::ADDED_TO_STAGE);
    }
    display_mc_parent = p;
}

void DisplayObject::SetRoot(IPage* r) {
    display_mc_root = r;
    // The root's stage is adopted only when none is held yet; a later root doesn't replace it.
    if (!display_mc_stage && r != nullptr && r->stage() != nullptr) {
        display_mc_stage = r->stage();
    }
}

// Shifts the stored position, so the effect adds up over calls: in portrait with a clip height of
// 20, y goes from 100 to 80, then to 60.
void DisplayObject::Adapte() {
    if (FrameworkSettings::IsPortrait()) {
        display_mc_y -= ScreenAdaptation::clip_flash_height;
    } else {
        display_mc_x -= ScreenAdaptation::clip_flash_width;
    }
    SetFlashPostion(display_mc_x, display_mc_y);
}

template <class H>
void DisplayObject::AddTicked(std::int32_t id, const H& handler, std::string_view logName) {
    if (id != EnterFrameId()) {
        EventDispatcher::AddListener(id, handler, logName);
        return;
    }
    // One ENTER_FRAME listener at a time: while the flag is set, a further one is dropped without
    // being registered.
    if (display_mc_runing) {
        return;
    }
    EventDispatcher::AddListener(id, handler, logName);
    display_mc_runing = true;
    // Zero tells Update to start its clock afresh, so time spent without a listener doesn't count.
    display_mc_lastTime = 0;
}

template <class H>
void DisplayObject::RemoveTicked(std::int32_t id, const H& handler) {
    if (id == EnterFrameId()) {
        // The flag is cleared whichever handler is passed, which stops the frames and lets
        // AddTicked accept a new listener.
        display_mc_runing = false;
    }
    EventDispatcher::RemoveListener(id, handler);
}

void DisplayObject::AddListener(std::int32_t id, const Events::EventHandlerFunction& handler,
                                std::string_view logName) {
    AddTicked(id, handler, logName);
}

void DisplayObject::AddListener(std::int32_t id, const Events::DataEventHandlerFunction& handler,
                                std::string_view logName) {
    AddTicked(id, handler, logName);
}

void DisplayObject::RemoveListener(std::int32_t id, const Events::EventHandlerFunction& handler) {
    RemoveTicked(id, handler);
}

void DisplayObject::RemoveListener(std::int32_t id, const Events::DataEventHandlerFunction& handler) {
    RemoveTicked(id, handler);
}

void DisplayObject::clearEvents() {
    display_mc_runing = false;
    EventDispatcher::clearEvents();
}

void DisplayObject::Update() {
    if (!display_mc_runing) {
        return;
    }
    const float now = scene().time();
    // The first update only starts the clock, so the first frame comes an interval later: started
    // at 10.00 with 0.04 seconds, it is due at 10.04.
    if (display_mc_lastTime == 0) {
        display_mc_lastTime = now;
    }
    if (now - display_mc_lastTime >= display_mc_speed) {
        // Restarting from now drops missed frames: however long the gap, one update sends at most
        // one event.
        display_mc_lastTime = now;
        dispatch(Event::ENTER_FRAME);
    }
}

// The order matters: the parent link is needed to leave the container, and REMOVED goes out while
// root, stage and listeners are still in place. A second call after completion does nothing.
void DisplayObject::Dispose() {
    if (display_mc_deleted) {
        return;
    }
    if (DisplayObjectContainer* p = parent()) {
        p->removeChild(this, false);
    }
    dispatchEvent(Event::REMOVED);
    display_mc_root = nullptr;
    display_mc_stage = nullptr;
    display_mc_parent = nullptr;
    // Set before Destroy, so that OnDestroy doesn't run the disposal again.
    display_mc_deleted = true;
    display_mc_runing = false;
    EventDispatcher::Dispose();
    Destroy();
}

// Covers destruction that didn't start in Dispose: the object still leaves its parent and
// announces its removal.
void DisplayObject::OnDestroy() {
    if (!display_mc_deleted) {
        Dispose();
    }
    EventDispatcher::OnDestroy();
}

}  // namespace Norvane::Core::Display
