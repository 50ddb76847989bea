#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Affine2.h"
#include "engine/base/InternedName.h"
#include "engine/base/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Variant.h"

namespace engine {

class Scene;

// A scene node: a name, an active flag, a transform (position, scale and a rotation about the view
// axis, in degrees), owned children and owned components. Nodes are made by a Scene (CreateNode) and
// destroyed at the end of the frame in which Destroy() is called.
class Node final : public Object {
  public:
    ~Node() override;

    const std::string& name() const { return name_.str(); }
    InternedName internedName() const { return name_; }
    void setName(std::string_view name) { name_ = InternedName(name); }
    Scene& scene() const { return *scene_; }

    // Activity: an inactive node and its whole subtree get no frame calls, no pointer input and are not
    // drawn.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        return activityEpoch_ == *sceneActivityEpoch_ ? activeInHierarchy_ : WorkOutActivity();
    }
    void SetActive(bool active);

    // Hierarchy. SetParent(nullptr) makes the node a root of its scene.
    Node* parent() const { return parent_; }
    void SetParent(Node* parent, bool worldPositionStays = true);
    bool IsDescendantOf(const Node& ancestor) const;
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // A copy of the child list, safe to walk while callbacks change the tree.
    std::vector<Node*> Children() const;
    // The first direct child with the name.
    Node* FindChild(std::string_view name) const;

    // Local transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);

    // World transform (scale composes per axis; rotation adds up the chain).
    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The map from this node's space to the world in x and y. It is kept between calls and made again
    // only after this node or one above it has moved, turned, scaled or changed parent.
    const Affine2& LocalToWorld() const { return worldDirty_ ? WorkOutWorld() : world_; }
    // Changes each time LocalToWorld() is made again (never 0), so what is worked out from the map can
    // be kept while it stays.
    std::uint64_t worldVersion() const { return worldVersion_; }

    // Components. Adding one attaches it at once (a behaviour's Awake runs inside this call).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    // The first component that is a T and not being destroyed, or null. The answer is remembered per
    // type until a component is added, destroyed or freed, so asking every frame costs no type scan.
    template <class T>
    T* GetComponent() const {
        const void* type = &kLookupKey<T>;
        for (const Lookup& lookup : lookups_) {
            if (lookup.type == type) {
                return static_cast<T*>(lookup.match);
            }
        }
        T* found = nullptr;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match != nullptr && !component->destroying()) {
                found = match;
                break;
            }
        }
        lookups_[nextLookup_] = Lookup{type, found};
        nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % kKeptLookups);
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match != nullptr && !component->destroying()) {
                matches.push_back(match);
            }
        }
        return matches;
    }

    // Calls Receive(name, param) on every live behaviour of this node; true when one of them answered.
    bool SendMessage(std::string_view name, const Variant& param = {});

    // Marks this node and its subtree for destruction at the end of the frame.
    void Destroy();
    bool destroying() const { return destroying_; }

  private:
    friend class Scene;
    friend class Component;

    // A remembered GetComponent answer: the type asked for (the address of its key) and the match,
    // already converted to that type. A node keeps the last few, in place, replacing the oldest.
    struct Lookup {
        const void* type = nullptr;
        void* match = nullptr;
    };
    static constexpr std::size_t kKeptLookups = 4;
    template <class T>
    static constexpr char kLookupKey = 0;

    Node(Scene& scene, std::string_view name);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActivity(bool wasActive);
    // Forgets the remembered lookups, after the components have changed.
    void ComponentsChanged();
    // Marks this node's world map and those of its subtree as out of date.
    void TransformChanged();
    // Makes the kept world map again from the local transform and the parent's map.
    const Affine2& WorkOutWorld() const;
    // Works activeInHierarchy() out again from this node's flag and its parent's answer.
    bool WorkOutActivity() const;

    Scene* scene_;
    // The scene's activity epoch, read here so that an unchanged answer costs no call.
    const std::uint64_t* sceneActivityEpoch_;
    InternedName name_;
    bool active_ = true;
    bool destroying_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    // activeInHierarchy() as last worked out, valid while the scene's activity epoch is the one noted:
    // the scene counts every change of an active flag or a parent, so a change anywhere makes every
    // node work its answer out again, from its parent's, once.
    mutable bool activeInHierarchy_ = false;
    mutable std::uint64_t activityEpoch_ = 0;
    mutable std::array<Lookup, kKeptLookups> lookups_{};
    mutable std::uint8_t nextLookup_ = 0;
    // The kept world map, valid unless worldDirty_. A node marked dirty has all its subtree marked too,
    // so marking stops at the first node that already is.
    mutable Affine2 world_;
    mutable bool worldDirty_ = true;
    mutable std::uint64_t worldVersion_ = 0;
};

}  // namespace engine
