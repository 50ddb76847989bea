#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

// A named template: a builder that makes a fresh node tree with its main component wired, the way a
// scene editor would have set it up. Instantiating it always makes a new, independent copy.
template <class T>
class Prefab {
  public:
    // The builder fills the fresh root node (children, renderers, colliders, ...) and returns the
    // template's main component, which lives on that root.
    using Builder = std::function<T&(Node& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(builder_); }

    // A new copy under `parent` (a root node when null), named after the template.
    T& Instantiate(Scene& scene, Node* parent = nullptr) const {
        Node& root = scene.CreateNode(name_, parent);
        return builder_(root);
    }

  private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
