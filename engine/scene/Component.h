#pragma once

#include "engine/scene/Object.h"

namespace engine {

class Node;
class Scene;

// Something a node owns: a behaviour, a renderer, a collider, a camera, an audio source. It lives as
// long as its node unless destroyed on its own; destruction waits for the end of the frame.
class Component : public Object {
  public:
    Node& node() const { return *node_; }
    Scene& scene() const;

    // Marks the component for destruction at the end of the frame.
    void Destroy();
    bool destroying() const { return destroying_; }

  protected:
    Component() = default;

    // For a setting the render pass walks by (an enabled flag, a sorting layer or order): the scene's
    // tree version ticks, so the next frame walks its tree again.
    void WalkedSettingChanged() const;

    // Runs once the component is on its node (for behaviours this is where Awake comes from).
    virtual void OnAttached() {}
    // Runs once just before the component is freed.
    virtual void OnDetaching() {}

  private:
    friend class Node;
    friend class Scene;

    Node* node_ = nullptr;
    bool destroying_ = false;
};

}  // namespace engine
