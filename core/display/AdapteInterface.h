#pragma once

#include "core/display/Sprite.h"

namespace engine {
class Node;
}

namespace Norvane::Core::Display {

// The base of screens that fit themselves to the screen: pages, windows and the camera's adaptation.
class AdapteInterface : public Sprite {
  public:
    AdapteInterface() = default;

    bool Adapted() const { return _Adapted; }
    void setAdapted(bool value) { _Adapted = value; }
    // Screens provide their own adaptation under this name; the base does nothing.
    virtual void Adaptation() {}
    // Moves a node left by bx and up by by, in world units (world and local position).
    static void MoveBy(engine::Node& n, float bx, float by);
    static void MoveLocalBy(engine::Node& n, float bx, float by);

  private:
    bool _Adapted = false;
};

}  // namespace Norvane::Core::Display
