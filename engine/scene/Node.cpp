/*
 * Keeps a tree in which a node owns its children and components, and answers questions about
 * activity, world map and component lookups from remembered results. Activity answers lapse when
 * the scene's epoch moves on, world maps when a dirty mark is passed down the subtree, and lookups
 * when the component list changes. Code that changes the tree must therefore go through the
 * matching step, as SetParent does: it notes the world transform, moves ownership, voids the kept
 * results, restores the transform and calls the activity hooks last.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

Vec2 Rotate(Vec2 v, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    // Unturned, the calls would give exactly one and the (signed) zero itself.
    const bool unturned = radians == 0;
    const float c = unturned ? 1.0f : std::cos(radians);
    const float s = unturned ? radians : std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A zero divisor gives 0 instead of infinity, so under a parent scaled to zero the local scale and
// position come out as 0.
float SafeDivide(float value, float by) {
    return by != 0 ? value / by : 0;
}

}  // namespace

Node::Node(Scene& scene, std::string_view name)
    : scene_(&scene), sceneActivityEpoch_(&scene.activityEpoch_), name_(name) {}

Node::~Node() {
    // Children and components go first, while this node is still intact for anything they read.
    children_.clear();
    components_.clear();
}

bool Node::WorkOutActivity() const {
    // An inactive node settles this by its own flag; otherwise the question climbs until an
    // ancestor holds an answer from the current epoch.
    activeInHierarchy_ = active_ && (parent_ == nullptr || parent_->activeInHierarchy());
    activityEpoch_ = *sceneActivityEpoch_;
    return activeInHierarchy_;
}

void Node::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    // Must be read before the flag changes, because PropagateActivity compares it with the new
    // answer to decide whether hooks are due.
    const bool wasActive = activeInHierarchy();
    active_ = active;
    ++scene_->activityEpoch_;
    ++scene_->treeVersion_;
    PropagateActivity(wasActive);
}

void Node::PropagateActivity(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) {
        return;
    }
    // Hooks may add or remove components, so the loop below runs over a copy and tests each
    // reference again before its call.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& component : components_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            behaviours.emplace_back(behaviour);
        }
    }
    for (const Ref<Behaviour>& behaviour : behaviours) {
        if (behaviour && behaviour->enabled() && !behaviour->destroying()) {
            nowActive ? behaviour->OnEnable() : behaviour->OnDisable();
        }
    }
    std::vector<Ref<Node>> children;
    for (const auto& child : children_) {
        children.emplace_back(child.get());
    }
    for (const Ref<Node>& child : children) {
        // A child whose own flag is off was inactive before and still is, so its subtree hears
        // nothing. For the others the earlier answer equalled this node's, which is why wasActive
        // can be handed down. The parent test skips a child that a hook has moved elsewhere.
        if (child && child->active_ && child->parent_ == this) {
            child->PropagateActivity(wasActive);
        }
    }
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // IsDescendantOf starts at the parent and so does not count the node itself, hence the
    // separate test. A cycle would leave the walks up the parent chain without an end.
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        Log::Error("Node::SetParent: \"" + name() +
                   "\" cannot become a child of itself or of its own subtree");
        return;
    }
    if (parent != nullptr && parent->scene_ != scene_) {
        Log::Error("Node::SetParent: \"" + name() + "\" cannot move to another scene");
        return;
    }
    // These four values depend on the present parent chain, so they are taken before parent_
    // changes.
    const bool wasActive = activeInHierarchy();
    const Vec3 worldPosition = position();
    const float worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    // Holds the node between its two owners. The pointer is moved out before the erase, since
    // erasing it while it still owned the node would free this very object.
    std::unique_ptr<Node> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto found =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
        self = std::move(*found);
        siblings.erase(found);
    } else {
        self = scene_->Release(*this);
    }
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(self));
    } else {
        scene_->Adopt(std::move(self));
    }
    ++scene_->activityEpoch_;
    ++scene_->treeVersion_;
    TransformChanged();

    if (worldPositionStays) {
        const Vec3 parentScale = parent != nullptr ? parent->lossyScale() : Vec3{1, 1, 1};
        // The local scale is worked out per axis: a world scale of 2 under a parent scale of 4
        // becomes 0.5. Without worldPositionStays the local values are kept and the node moves
        // with its new parent.
        setLocalScale({SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)});
        setRotation(worldRotation);
        setPosition(worldPosition);
    }
    // Runs last, so hooks find the node under its new parent with its final transform.
    PropagateActivity(wasActive);
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) {
        children.push_back(child.get());
    }
    return children;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Setting a transform to what it already is keeps the world maps below: content lays some nodes out
// again every frame.
void Node::setLocalPosition(Vec3 position) {
    if (position != localPosition_) {
        localPosition_ = position;
        TransformChanged();
    }
}

void Node::setLocalScale(Vec3 scale) {
    if (scale != localScale_) {
        localScale_ = scale;
        TransformChanged();
    }
}

void Node::setLocalRotation(float degrees) {
    if (degrees != localRotation_) {
        localRotation_ = degrees;
        TransformChanged();
    }
}

void Node::ComponentsChanged() {
    // Null answers are remembered too, so adding a component has to clear them just as removing
    // one does.
    lookups_.fill(Lookup{});
    ++scene_->treeVersion_;
}

void Node::TransformChanged() {
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (const auto& child : children_) {
        child->TransformChanged();
    }
}

const Affine2& Node::WorkOutWorld() const {
    const Affine2 local = Affine2::FromTransform(localPosition_.xy(), localScale_.xy(), localRotation_);
    // Asking the parent first brings its map up to date, so a node with a valid map has no dirty
    // ancestor. TransformChanged relies on this when it stops at a node already marked.
    world_ = parent_ != nullptr ? parent_->LocalToWorld() * local : local;
    worldDirty_ = false;
    ++worldVersion_;
    return world_;
}

Vec3 Node::TransformPoint(Vec3 local) const {
    const Vec2 world = LocalToWorld().Apply(local.xy());
    float z = local.z;
    // The map covers x and y alone, so z is carried up the chain here: z 1 with scale 2 and
    // position 3 gives 5, and a parent with scale 2 and position 1 then makes it 11.
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        z = z * node->localScale_.z + node->localPosition_.z;
    }
    return {world.x, world.y, z};
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    // The outermost ancestor is undone first, then each level takes off position, rotation and
    // scale in that order. World x 10 under an unturned root at 4 with scale 2 gives (10 - 4) / 2
    // = 3.
    const Vec3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    const Vec2 turned =
        Rotate({inParent.x - localPosition_.x, inParent.y - localPosition_.y}, -localRotation_);
    return {SafeDivide(turned.x, localScale_.x), SafeDivide(turned.y, localScale_.y),
            SafeDivide(inParent.z - localPosition_.z, localScale_.z)};
}

Vec3 Node::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Node::setPosition(Vec3 world) {
    setLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

float Node::rotation() const {
    // Angles are summed without wrapping: 350 under a parent at 20 reads 370.
    return parent_ != nullptr ? parent_->rotation() + localRotation_ : localRotation_;
}

void Node::setRotation(float worldDegrees) {
    setLocalRotation(parent_ != nullptr ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vec3 Node::lossyScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    const Vec3 parentScale = parent_->lossyScale();
    // Multiplies axis by axis and leaves rotations out of account.
    return {parentScale.x * localScale_.x, parentScale.y * localScale_.y, parentScale.z * localScale_.z};
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.node_ = this;
    components_.push_back(std::move(component));
    // The node link, the list entry and the cleared lookups must be in place before OnAttached,
    // because a behaviour's Awake runs there and may look up components, itself included.
    ComponentsChanged();
    attached.OnAttached();
}

bool Node::SendMessage(std::string_view name, const Variant& param) {
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : components_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            receivers.emplace_back(behaviour);
        }
    }
    bool answered = false;
    for (const Ref<Behaviour>& receiver : receivers) {
        // An earlier receiver may have destroyed this one. The enabled flag is not tested, so
        // disabled behaviours get messages as well.
        if (receiver && !receiver->destroying()) {
            // Receive stands first in the expression, so it still runs after another behaviour has
            // answered.
            answered = receiver->Receive(name, param) || answered;
        }
    }
    return answered;
}

void Node::Destroy() {
    if (destroying_) {
        return;
    }
    destroying_ = true;
    ++scene_->treeVersion_;
    // Children are queued before their parent; one already marked returns at once and is not
    // queued twice.
    for (const auto& child : children_) {
        child->Destroy();
    }
    scene_->QueueDestroy(*this);
}

}  // namespace engine
