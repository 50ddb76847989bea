/*
 * Keeps the child list and each child's parent, root, stage, mouse state and node in step.
 * addChild does the joining, and the sorted and adapted variants build on it; removeChild does the
 * parting, with or without disposal. Listeners can run in the middle of these changes and alter
 * the list, so loops that call into children walk a copy or reread the front, and addChild tests
 * its state again before going on. Dispose empties the list through removeChild before the base
 * class is disposed.
 */
#include "core/display/DisplayObjectContainer.h"

#include <algorithm>

#include "core/display/IPage.h"
#include "core/display/IStage.h"
#include "core/display/MovieClip.h"
#include "core/display/Sprite.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace Norvane::Core::Display {

// An unchanged value ends the walk, so a nested container that already holds the value does not
// pass it further down, though its own mouse flag is still set.
void DisplayObjectContainer::setMouseChildren(bool value) {
    if (value == container_mouseChildren) {
        return;
    }
    container_mouseChildren = value;
    // The copy keeps the loop valid if a setter changes the child list.
    const auto children = container_childsList;
    for (const engine::Ref<DisplayObject>& child : children) {
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get())) {
            container->setMouseChildren(value);
            container->setMouseEnabled(value);
        } else if (auto* interactive = dynamic_cast<InteractiveObject*>(child.get())) {
            interactive->setMouseEnabled(value);
        }
    }
}

// Gives end() when the child is absent. A null argument would match an emptied entry, so the
// caller has to test for null as well.
std::vector<engine::Ref<DisplayObject>>::iterator DisplayObjectContainer::Find(const DisplayObject* child) {
    return std::find_if(container_childsList.begin(), container_childsList.end(),
                        [child](const engine::Ref<DisplayObject>& held) { return held.get() == child; });
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const {
    return child != nullptr &&
           std::any_of(container_childsList.begin(), container_childsList.end(),
                       [child](const engine::Ref<DisplayObject>& held) { return held.get() == child; });
}

// Gives null for a null child, for one already in this list, and when either side is disposed
// midway.
DisplayObject* DisplayObjectContainer::addChild(DisplayObject* child, bool isParentPostion) {
    if (child == nullptr) {
        return nullptr;
    }
    if (contains(child)) {
        engine::Log::Warning("child had be add");
        return nullptr;
    }
    const engine::Ref<DisplayObject> added(child);
    // A container takes over mouseChildren and hands it down itself; its own mouseEnabled is not
    // touched here.
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(child)) {
        container->setMouseChildren(mouseChildren());
    } else if (auto* interactive = dynamic_cast<InteractiveObject*>(child)) {
        interactive->setMouseEnabled(mouseEnabled());
    }
    // This has to come before SetParent(this): removeChild sets the parent to null and would
    // otherwise wipe out the new one.
    if (DisplayObjectContainer* former = child->parent()) {
        former->removeChild(child, false);
    }
    child->SetParent(this);
    // The listeners of the moves above may have disposed of either side.
    if (!added || child->deleted() || deleted()) {
        return nullptr;
    }
    // A page is the root of its children; otherwise this object's root is used, then its parent's.
    // If none exists, the child keeps the root it had.
    if (auto* page = dynamic_cast<IPage*>(this)) {
        child->SetRoot(page);
    } else if (root() != nullptr) {
        child->SetRoot(root());
    } else if (parent() != nullptr && parent()->root() != nullptr) {
        child->SetRoot(parent()->root());
    }
    if (auto* stage = dynamic_cast<IStage*>(this)) {
        child->setStage(stage);
    }
    // x and y are relative to the parent, so scale and position are applied again once the node
    // hangs under its new parent.
    child->node().SetParent(&node(), true);
    child->ReSetScaleX();
    child->ReSetScaleY();
    child->ReSetPostion(isParentPostion);
    // The child enters the list last. The second test avoids a double entry if a nested call has
    // added it by now.
    if (!contains(child)) {
        container_childsList.emplace_back(child);
    }
    return child;
}

DisplayObject* DisplayObjectContainer::addChildSort(DisplayObject* child, const std::string& sortName,
                                                    int sortId, bool isParentPostion) {
    DisplayObject* added = addChild(child, isParentPostion);
    if (added == nullptr) {
        return nullptr;
    }
    // A child without a renderer is still added, just not sorted. An empty name keeps the layer
    // but the order is still set.
    if (auto* renderer = added->node().GetComponent<engine::Renderer>()) {
        if (!sortName.empty()) {
            renderer->setSortingLayerName(sortName);
        }
        renderer->setSortingOrder(sortId);
    }
    return added;
}

DisplayObject* DisplayObjectContainer::addChildAdapte(DisplayObject* child, bool isParentPostion) {
    DisplayObject* added = addChild(child, isParentPostion);
    if (added != nullptr) {
        added->Adapte();
    }
    return added;
}

// Searches direct children only and gives the first match in list order.
DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
    for (const engine::Ref<DisplayObject>& child : container_childsList) {
        if (child && child->node().name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

DisplayObject* DisplayObjectContainer::getChildAt(int i) const {
    if (i < 0 || i >= numChildren()) {
        return nullptr;
    }
    return container_childsList[static_cast<std::size_t>(i)].get();
}

DisplayObject* DisplayObjectContainer::removeChild(DisplayObject* child, bool remove) {
    if (deleted()) {
        return nullptr;
    }
    // The entry goes before the parent is cleared, so code run by SetParent already finds the
    // child gone from the list.
    if (auto found = Find(child); child != nullptr && found != container_childsList.end()) {
        container_childsList.erase(found);
        child->SetParent(nullptr);
    }
    // A child that was not in the list is treated the same way: handed back, or disposed if remove
    // is set.
    if (!remove || child == nullptr) {
        return child;
    }
    DisposeAsFramework(*child);
    return nullptr;
}

DisplayObject* DisplayObjectContainer::removeChildAt(int i, bool remove) {
    DisplayObject* child = getChildAt(i);
    if (child == nullptr) {
        return nullptr;
    }
    removeChild(child, remove);
    return remove ? nullptr : child;
}

// The object's own area is tested first, then the children, whose own overrides carry the test
// down the tree.
bool DisplayObjectContainer::hitTest(const Utils::Point& p) const {
    if (DisplayObject::hitTest(p)) {
        return true;
    }
    const auto children = container_childsList;
    return std::any_of(children.begin(), children.end(),
                       [&p](const engine::Ref<DisplayObject>& child) { return child && child->hitTest(p); });
}

void DisplayObjectContainer::DisposeAsFramework(DisplayObject& child) {
    // The casts run from the most derived class to the base, because a clip tested as a container
    // first would get the wrong disposal. The qualified calls bypass virtual dispatch: a Graphics
    // child gets DisplayObjectContainer::Dispose, not its own override.
    if (auto* clip = dynamic_cast<MovieClip*>(&child)) {
        clip->MovieClip::Dispose();
    } else if (auto* sprite = dynamic_cast<Sprite*>(&child)) {
        sprite->Sprite::Dispose();
    } else if (auto* container = dynamic_cast<DisplayObjectContainer*>(&child)) {
        container->DisplayObjectContainer::Dispose();
    } else {
        child.DisplayObject::Dispose();
    }
}

void DisplayObjectContainer::Dispose() {
    if (deleted()) {
        return;
    }
    // Always the first child of the list as it is now: children that listeners remove meanwhile are
    // not touched again, and children they add are disposed too.
    while (!container_childsList.empty()) {
        const engine::Ref<DisplayObject> first = container_childsList.front();
        if (!first) {
            container_childsList.erase(container_childsList.begin());
            continue;
        }
        removeChild(first.get(), true);
    }
    container_childsList.clear();
    // The base comes last because removeChild does nothing on a deleted container; with the flag
    // set earlier, the loop above would never empty the list.
    InteractiveObject::Dispose();
}

}  // namespace Norvane::Core::Display
