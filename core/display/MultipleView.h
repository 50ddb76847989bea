#pragma once

#include <vector>

#include "core/display/Sprite.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
}

namespace Norvane::Core::Display {

// Shows exactly one node of a list (none for an index outside it).
class MultipleView : public Sprite {
  public:
    MultipleView() = default;

    // Editor data.
    std::vector<engine::Ref<engine::Node>> Objects;
    int Index = 0;

    void init(int index = 0);
    void SetView(int Id);
};

}  // namespace Norvane::Core::Display
