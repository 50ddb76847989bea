#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DesignSpace.h"
#include "engine/scene/Ref.h"

namespace engine {

class AppLifecycle;
class AudioMixer;
class Behaviour;
class Calendar;
class Camera;
class Clock;
class Component;
class FrameOutput;
class ImmediateDraw;
class InputRecorder;
class KeyQueue;
class Node;
class PictureStore;
class PointerRouter;
class RenderPass;
class RoutineScheduler;
class SortingLayers;

// The scene and its frame loop. One frame runs, in this order: clock tick; Start of new behaviours;
// pointer and key events; the Update pass; waiting routines due this frame; the LateUpdate pass; render (the
// sorted draw list of this frame); the OnPostRender pass (immediate drawing); deferred destruction.
// Every pass walks a snapshot and re-checks each behaviour before calling it, so behaviours may add,
// disable and destroy objects while a pass runs; behaviours added during a pass start next frame.
class Scene {
  public:
    Scene(Clock& clock, Calendar& calendar);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& CreateNode(std::string name, Node* parent = nullptr);
    std::vector<Node*> Roots() const;
    // The roots without a copy, for walks that change nothing.
    std::size_t rootCount() const { return roots_.size(); }
    Node* root(std::size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // The first node with the name, depth first over the roots in order; null when none.
    Node* Find(std::string_view name) const;

    void RunFrame();

    Clock& clock() const { return clock_; }
    Calendar& calendar() const { return calendar_; }
    float time() const;
    float deltaTime() const;

    // The screen in pixels, as the backend reports it.
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    SortingLayers& sortingLayers() const { return *sortingLayers_; }
    PointerRouter& pointer() const { return *pointer_; }
    // Key presses for the next frame's pointer step, which hands each to every behaviour's key hook.
    KeyQueue& keys() const { return *keys_; }
    AudioMixer& audio() const { return *audio_; }
    ImmediateDraw& immediate() const { return *immediate_; }
    RoutineScheduler& routines() const { return *routines_; }
    // What the last frame drew, for the backend to present.
    const FrameOutput& frame() const { return *frame_; }
    // The pictures made at run time that sprites may draw.
    PictureStore& pictures() const { return *pictures_; }

    // The camera that draws the scene: the first live, enabled camera on an active node.
    Camera* mainCamera() const;

    // The app's pause, resume and quit: backends and scripted input report window changes to it.
    AppLifecycle& lifecycle() const { return *lifecycle_; }
    // Delivery of the application hooks to every live behaviour. The lifecycle decides when they are
    // raised (and stops the clock with the pause); backends report to it instead of calling these.
    void RaiseApplicationPause(bool paused);
    void RaiseApplicationFocus(bool focused);
    void RaiseApplicationQuit();

    // Records the input the scene receives and the length of its frames from now on; null stops.
    void SetInputRecorder(InputRecorder* recorder);

    // Ticks whenever what the render pass walks may have changed: a node made, destroyed, freed,
    // re-parented, activated or deactivated; a component added, destroyed or freed; a renderer's
    // enabled flag, sorting layer or order, or a mask's enabled flag set. Unchanged, the last walk's
    // list of renderers and masks still stands.
    std::uint64_t treeVersion() const { return treeVersion_; }

    // Live behaviours and cameras in registration order (what the passes walk).
    std::vector<Behaviour*> Behaviours() const;

  private:
    friend class Node;
    friend class Component;
    friend class Behaviour;
    friend class Camera;

    void Adopt(std::unique_ptr<Node> root);
    std::unique_ptr<Node> Release(Node& root);
    void Register(Behaviour& behaviour);
    void RegisterCamera(Camera& camera);
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);

    void StartPass();
    template <class Hook>
    void BehaviourPass(Hook hook);
    void DestroyPass();
    void KeyPass();
    void FreeNode(Node& node);
    void FreeComponent(Component& component);
    void NotifyDestroy(Node& node);
    static void DetachAll(Node& node);

    Clock& clock_;
    Calendar& calendar_;
    // Until a backend reports its screen, one pixel for each design unit.
    int screenWidth_ = static_cast<int>(DesignSpace::kWidth);
    int screenHeight_ = static_cast<int>(DesignSpace::kHeight);
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Ref<Behaviour>> behaviours_;
    std::vector<Ref<Behaviour>> pendingStart_;
    // Storage kept between frames for the start list taken and the behaviour passes' snapshots.
    std::vector<Ref<Behaviour>> startSpare_;
    std::vector<Behaviour*> passSpare_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    bool closing_ = false;

    std::unique_ptr<SortingLayers> sortingLayers_;
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<KeyQueue> keys_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<ImmediateDraw> immediate_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<FrameOutput> frame_;
    std::unique_ptr<RenderPass> renderPass_;
    std::unique_ptr<PictureStore> pictures_;
    std::unique_ptr<AppLifecycle> lifecycle_;
    InputRecorder* recorder_ = nullptr;
    // Counts the changes of an active flag or a parent (from 1, so that a new node's 0 is out of date):
    // nodes keep their activeInHierarchy() answer while it stands still.
    std::uint64_t activityEpoch_ = 1;
    std::uint64_t treeVersion_ = 1;
};

}  // namespace engine
