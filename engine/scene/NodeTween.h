#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Easing.h"
#include "engine/base/Vec3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Variant.h"

namespace engine {

class Node;
class Renderer;

// How a node tween runs: its duration and curve, a delay before it begins, and the message it sends
// when it lands (to `completeTarget`, or to the tweened node when none is given).
struct NodeTweenOptions {
    float time = 1;
    // A curve name, matched without regard to case; "none" means linear. An unknown name logs a
    // warning and falls back to the ease-out exponential curve.
    std::string easeType = "easeOutExpo";
    float delay = 0;
    std::string onComplete;
    Ref<Node> completeTarget;
    Variant completeParam;
};

// The engine's own tweens of scene nodes: move a world axis, scale from or to a scale, fade a subtree's
// renderers, shake position or scale. Each is a behaviour on the tweened node, stepped in game time,
// landing exactly on its end value, sending its completion message once and then removing itself.
class NodeTween final : public Behaviour {
  public:
    enum class Kind { MoveX, MoveY, ScaleFrom, ScaleTo, Fade, ShakePosition, ShakeScale };

    static NodeTween& MoveWorldX(Node& node, float x, NodeTweenOptions options);
    static NodeTween& MoveWorldY(Node& node, float y, NodeTweenOptions options);
    // Puts the node at `from` at once and grows it back to its current scale.
    static NodeTween& ScaleFrom(Node& node, Vec3 from, NodeTweenOptions options);
    static NodeTween& ScaleTo(Node& node, Vec3 to, NodeTweenOptions options);
    // Fades the alpha of every renderer's materials in the node's subtree to `alpha`.
    static NodeTween& FadeTo(Node& node, float alpha, NodeTweenOptions options);
    // Shakes by up to `amount` each way, dying down over the time, and ends where it started.
    static NodeTween& ShakePosition(Node& node, Vec3 amount, NodeTweenOptions options);
    static NodeTween& ShakeScale(Node& node, Vec3 amount, NodeTweenOptions options);

    // Stops every tween of the node; stopped tweens send no completion.
    static void Stop(Node& node);
    static int Count(const Node& node);

    // The curve a name selects, with the fallback and warning described at NodeTweenOptions.
    static easing::EasingFunction CurveNamed(const std::string& name);

    NodeTween(Kind kind, Vec3 target, NodeTweenOptions options);
    Kind kind() const { return kind_; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Begin();
    void Apply(float progress);
    void Finish();

    Kind kind_;
    Vec3 target_;
    NodeTweenOptions options_;
    bool completeToSelf_;
    easing::EasingFunction ease_ = nullptr;
    float launchedAt_ = 0;
    bool begun_ = false;
    bool finished_ = false;
    Vec3 start_;
    std::vector<std::pair<Ref<Renderer>, float>> fadeStarts_;
};

}  // namespace engine
