#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Variant.h"

namespace engine {

using RoutineId = std::uint64_t;

// A scripted component. The scene calls its hooks in the frame order: Start once before its first
// Update, then Update, LateUpdate and OnPostRender every frame while it is enabled and its node is
// active. Awake runs inside AddComponent; OnDestroy runs exactly once, at the end of the frame in which
// the behaviour or its node was destroyed (or when the scene closes).
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const {
        return enabled_ && !destroying() && !node().destroying() && node().activeInHierarchy();
    }

    // Named messages: answer the name and return true, or return false to leave it unanswered.
    // A class lists the names it answers in one place, usually through a MessageTable.
    virtual bool Receive(std::string_view name, const Variant& param);

    // Waiting routines, owned by this behaviour and dropped with it. `then` runs after the Update
    // pass of the first frame (after this one) in which the wait is over.
    RoutineId WaitSeconds(float seconds, std::function<void()> then);
    RoutineId WaitUntil(std::function<bool()> condition, std::function<void()> then);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

  protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnPostRender() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer hooks: pressed on this node's collider, held (each frame after the press frame while
    // the pointer stays down), released after such a press (wherever the pointer is then).
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}

    // A key press, in the frame's pointer step after the pointer events; every live behaviour hears
    // it, so one router (the stage's) decides who acts on it.
    virtual void OnKeyDown(Key /*key*/) {}

    // Application hooks raised by the backend.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Scene;
    friend class Node;
    friend class PointerRouter;

    void OnAttached() override;
    void OnDetaching() override;
    void RunDestroyOnce();

    bool enabled_ = true;
    bool started_ = false;
    bool destroyNotified_ = false;
};

}  // namespace engine
