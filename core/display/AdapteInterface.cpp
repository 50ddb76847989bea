/*
 * Shifts a node in world or parent space, keeping its z. The signs differ: bx 0.5 takes x from 2
 * to 1.5, by 0.5 takes y from 2 to 2.5.
 */
#include "core/display/AdapteInterface.h"

#include "engine/scene/Node.h"

namespace Norvane::Core::Display {

void AdapteInterface::MoveBy(engine::Node& n, float bx, float by) {
    const engine::Vec3 p = n.position();
    n.setPosition({p.x - bx, p.y + by, p.z});
}

void AdapteInterface::MoveLocalBy(engine::Node& n, float bx, float by) {
    const engine::Vec3 p = n.localPosition();
    n.setLocalPosition({p.x - bx, p.y + by, p.z});
}

}  // namespace Norvane::Core::Display
