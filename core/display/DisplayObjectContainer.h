#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/display/InteractiveObject.h"
#include "engine/scene/Ref.h"

namespace Norvane::Core::Display {

// An interactive object with an ordered list of child display objects. Adding a child also moves its
// node under this node; removing it only hides it (its node stays where it is) unless it is disposed.
class DisplayObjectContainer : public InteractiveObject {
  public:
    DisplayObjectContainer() = default;

    bool mouseChildren() const { return container_mouseChildren; }
    void setMouseChildren(bool value);
    int numChildren() const { return static_cast<int>(container_childsList.size()); }

    DisplayObject* addChild(DisplayObject* child, bool isParentPostion = true);
    DisplayObject* addChildSort(DisplayObject* child, const std::string& sortName, int sortId = 0,
                                bool isParentPostion = true);
    DisplayObject* addChildAdapte(DisplayObject* child, bool isParentPostion = true);
    bool contains(const DisplayObject* child) const;
    DisplayObject* getChildByName(std::string_view name) const;
    DisplayObject* getChildAt(int i) const;
    DisplayObject* removeChild(DisplayObject* child, bool remove = false);
    DisplayObject* removeChildAt(int i, bool remove = false);
    bool hitTest(const Utils::Point& p) const override;
    void Dispose() override;

    // Disposes an object with the disposal of the most specific framework class it belongs to
    // (clip, sprite, container, display object), not with an override of a class below them.
    static void DisposeAsFramework(DisplayObject& child);

  protected:
    bool container_mouseChildren = true;
    std::vector<engine::Ref<DisplayObject>> container_childsList;

  private:
    std::vector<engine::Ref<DisplayObject>>::iterator Find(const DisplayObject* child);
};

}  // namespace Norvane::Core::Display
