/*
 * Owns the node tree and the scene's services, and drives behaviours through each frame. Nodes
 * belong to their parent or to roots_, while behaviours, cameras and the destroy queues are held
 * as weak handles that read null once the object is freed. A registered behaviour waits in
 * pendingStart_ until StartPass starts it, and BehaviourPass calls hooks only on started, active
 * ones. Destruction is queued during the frame and carried out by DestroyPass at its end, which is
 * what lets the passes use plain pointers.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Clock.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/KeyQueue.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/PictureStore.h"
#include "engine/render/RenderPass.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/AppLifecycle.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

Scene::Scene(Clock& clock, Calendar& calendar)
    : clock_(clock),
      calendar_(calendar),
      sortingLayers_(std::make_unique<SortingLayers>()),
      pointer_(std::make_unique<PointerRouter>()),
      keys_(std::make_unique<KeyQueue>()),
      audio_(std::make_unique<AudioMixer>()),
      routines_(std::make_unique<RoutineScheduler>(clock)),
      frame_(std::make_unique<FrameOutput>()),
      renderPass_(std::make_unique<RenderPass>()),
      pictures_(std::make_unique<PictureStore>()),
      lifecycle_(std::make_unique<AppLifecycle>(*this)) {
    // Built in the body because immediate_ is declared before frame_: in the initializer list
    // frame_ would not exist yet.
    immediate_ = std::make_unique<ImmediateDraw>(*frame_);
}

Scene::~Scene() {
    // Everything still in the scene is destroyed the ordinary way, OnDestroy included, while the
    // scene's services are still there for it.
    closing_ = true;
    for (Node* root : Roots()) {
        root->Destroy();
    }
    DestroyPass();
    // Members are destroyed in reverse order of declaration, so the services would go before
    // roots_. Clearing here frees any root still left while they exist.
    roots_.clear();
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    ++treeVersion_;
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    // Moving the unique_ptr into its list does not move the node, so this reference stays valid
    // for the caller.
    Node& created = *node;
    if (parent != nullptr) {
        created.parent_ = parent;
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
    }
    return created;
}

// Returns a copied list, so a caller can add or remove roots while walking it.
std::vector<Node*> Scene::Roots() const {
    std::vector<Node*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

namespace {
Node* FindIn(Node& node, std::string_view name) {
    if (node.name() == name) {
        return &node;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (Node* found = FindIn(*node.child(i), name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

// A match nested under an earlier root wins over a later root of the same name. Activity is not
// checked, so an inactive node can be returned.
Node* Scene::Find(std::string_view name) const {
    for (const auto& root : roots_) {
        if (Node* found = FindIn(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

float Scene::time() const {
    return clock_.time();
}
float Scene::deltaTime() const {
    return clock_.deltaTime();
}

// Each side is kept at 1 or more: a report of 0 by 600 is stored as 1 by 600.
void Scene::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Chosen anew on each call in registration order, so disabling the first camera hands over to the
// next usable one.
Camera* Scene::mainCamera() const {
    for (const Ref<Camera>& camera : cameras_) {
        if (camera && camera->enabled() && !camera->destroying() && !camera->node().destroying() &&
            camera->node().activeInHierarchy()) {
            return camera.get();
        }
    }
    return nullptr;
}

// Leaves out only freed behaviours; disabled ones and ones not yet started are included.
std::vector<Behaviour*> Scene::Behaviours() const {
    std::vector<Behaviour*> live;
    live.reserve(behaviours_.size());
    for (const Ref<Behaviour>& behaviour : behaviours_) {
        if (behaviour) {
            live.push_back(behaviour.get());
        }
    }
    return live;
}

void Scene::RunFrame() {
    clock_.Tick();
    if (recorder_ != nullptr) {
        recorder_->FrameStarted();
    }
    // Comes before input and Update so that a behaviour has had Start before any hook of this
    // frame reaches it.
    StartPass();
    pointer_->Route(*this);
    KeyPass();
    BehaviourPass([](Behaviour& b) { b.Update(); });
    // After Update, so a wait whose condition became true in this frame's Update can end in the
    // same frame.
    routines_->RunDue();
    BehaviourPass([](Behaviour& b) { b.LateUpdate(); });
    renderPass_->Build(*this, *frame_);
    immediate_->BeginFrame();
    BehaviourPass([](Behaviour& b) { b.OnPostRender(); });
    // Last, because the passes above hold plain pointers that freeing would leave dangling.
    DestroyPass();
}

// The recorder is not owned: it must outlive its use here, until another one or null replaces it.
void Scene::SetInputRecorder(InputRecorder* recorder) {
    recorder_ = recorder;
    pointer_->ReportTo(recorder);
    keys_->ReportTo(recorder);
    lifecycle_->ReportTo(recorder);
}

// Two keys make two full passes, so a behaviour disabled while handling the first does not get the
// second.
void Scene::KeyPass() {
    for (const Key key : keys_->Take()) {
        BehaviourPass([key](Behaviour& b) { b.OnKeyDown(key); });
    }
}

// Goes through BehaviourPass, as focus and quit do, so disabled or unstarted behaviours are not
// told.
void Scene::RaiseApplicationPause(bool paused) {
    BehaviourPass([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Scene::RaiseApplicationFocus(bool focused) {
    BehaviourPass([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Scene::RaiseApplicationQuit() {
    BehaviourPass([](Behaviour& b) { b.OnApplicationQuit(); });
}

void Scene::Adopt(std::unique_ptr<Node> root) {
    roots_.push_back(std::move(root));
}

// The node must be a root of this scene, as the search result is used unchecked. Ownership passes
// to the caller, and dropping the result frees the node.
std::unique_ptr<Node> Scene::Release(Node& root) {
    auto found =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& node) { return node.get() == &root; });
    std::unique_ptr<Node> released = std::move(*found);
    roots_.erase(found);
    return released;
}

// Entered in both lists at once, but the passes skip it until StartPass has set started_.
void Scene::Register(Behaviour& behaviour) {
    behaviours_.emplace_back(&behaviour);
    pendingStart_.emplace_back(&behaviour);
}

void Scene::RegisterCamera(Camera& camera) {
    cameras_.emplace_back(&camera);
}

void Scene::QueueDestroy(Node& node) {
    destroyNodes_.emplace_back(&node);
}

void Scene::QueueDestroy(Component& component) {
    destroyComponents_.emplace_back(&component);
}

void Scene::StartPass() {
    // The list taken is refilled from the last frame's storage, so a frame allocates nothing here.
    std::vector<Ref<Behaviour>> pending = std::move(startSpare_);
    pending.clear();
    // Behaviours registered by a Start below land in the emptied pendingStart_, so they wait for
    // the next frame and do not disturb this loop.
    pending.swap(pendingStart_);
    for (Ref<Behaviour>& behaviour : pending) {
        if (!behaviour || behaviour->started_) {
            continue;
        }
        if (!behaviour->isActiveAndEnabled()) {
            pendingStart_.push_back(std::move(behaviour));  // starts once it is first enabled and active
            continue;
        }
        // Set before the call, so a pass raised from inside Start already counts this behaviour as
        // started.
        behaviour->started_ = true;
        behaviour->Start();
    }
    pending.clear();
    startSpare_ = std::move(pending);
}

template <class Hook>
void Scene::BehaviourPass(Hook hook) {
    // Nothing is freed before the end of the frame, so plain pointers stay valid for the whole pass;
    // each is checked again just before its call. The snapshot reuses the last pass's storage; a pass
    // started from inside another finds it taken and makes its own.
    std::vector<Behaviour*> snapshot = std::move(passSpare_);
    snapshot.clear();
    snapshot.reserve(behaviours_.size());
    for (const Ref<Behaviour>& behaviour : behaviours_) {
        snapshot.push_back(behaviour.get());
    }
    for (Behaviour* behaviour : snapshot) {
        // Checked at call time, not when the snapshot is taken: if one hook disables a behaviour
        // later in the list, that one is skipped.
        if (behaviour != nullptr && behaviour->started_ && behaviour->isActiveAndEnabled()) {
            hook(*behaviour);
        }
    }
    passSpare_ = std::move(snapshot);
}

// Tells a node's own behaviours before those of its children. They are gathered as handles first,
// because a hook may change the component list being walked.
void Scene::NotifyDestroy(Node& node) {
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& component : node.components_) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            behaviours.emplace_back(behaviour);
        }
    }
    for (const Ref<Behaviour>& behaviour : behaviours) {
        if (behaviour) {
            behaviour->RunDestroyOnce();
        }
    }
    for (Node* child : node.Children()) {
        NotifyDestroy(*child);
    }
}

void Scene::DestroyPass() {
    // OnDestroy may destroy more: keep sweeping until nothing is left.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Node>> nodes;
        std::vector<Ref<Component>> components;
        // Swapping empties the queues, so whatever the hooks below queue is handled by another
        // round of the loop.
        nodes.swap(destroyNodes_);
        components.swap(destroyComponents_);
        // All hooks of a round run before anything in it is freed, so an OnDestroy can still reach
        // the other objects going with it.
        for (const Ref<Component>& component : components) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                behaviour->RunDestroyOnce();
            }
        }
        for (const Ref<Node>& node : nodes) {
            if (node) {
                NotifyDestroy(*node);
            }
        }
        for (const Ref<Component>& component : components) {
            if (component) {
                FreeComponent(*component);
            }
        }
        // The handle is tested again because an earlier step may have freed the node: with a
        // parent and its child both queued, freeing the parent first makes the child's handle read
        // null.
        for (const Ref<Node>& node : nodes) {
            if (node) {
                FreeNode(*node);
            }
        }
    }
    // Waits until the sweeps are over, then drops the handles of freed objects so the lists do not
    // grow with each one destroyed.
    std::erase_if(behaviours_, [](const Ref<Behaviour>& behaviour) { return !behaviour; });
    std::erase_if(cameras_, [](const Ref<Camera>& camera) { return !camera; });
}

void Scene::DetachAll(Node& node) {
    for (const auto& component : node.components_) {
        component->OnDetaching();
    }
    for (const auto& child : node.children_) {
        DetachAll(*child);
    }
}

void Scene::FreeComponent(Component& component) {
    ++treeVersion_;
    component.OnDetaching();
    // Taken before the erase, which frees the component and with it the node_ pointer needed for
    // the last call.
    Node& owner = *component.node_;
    std::erase_if(owner.components_, [&](const auto& held) { return held.get() == &component; });
    owner.ComponentsChanged();
}

void Scene::FreeNode(Node& node) {
    // Something destroyed in the same sweep may have been moved under a live node since: it goes
    // alone, its former subtree included.
    ++treeVersion_;
    // Runs while the subtree is still whole and attached, before any of its components is freed.
    DetachAll(node);
    if (Node* parent = node.parent_) {
        std::erase_if(parent->children_, [&](const auto& child) { return child.get() == &node; });
    } else {
        // The returned owner is discarded, which frees the root and its subtree here.
        Release(node);
    }
}

}  // namespace engine
