/*
 * Animates a scene node through a component that rewrites its position, scale or material alpha
 * until a set time has passed. The static launchers pack the end value, or the size of a shake,
 * into one Vec3. Awake fixes the curve and launch time; Update waits out the delay, lets Begin
 * capture the start values once, then has Apply write the eased state. Finish lands, asks for the
 * component's removal and sends the completion message.
 */
#include "engine/scene/NodeTween.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Keeps one start alpha per renderer, read from material(), although SetAlpha later writes the
// faded value to all its materials.
void CollectRenderers(Node& node, std::vector<std::pair<Ref<Renderer>, float>>& into) {
    if (Renderer* renderer = node.GetComponent<Renderer>()) {
        into.emplace_back(renderer, renderer->material().color().a);
    }
    for (Node* child : node.Children()) {
        CollectRenderers(*child, into);
    }
}

void SetAlpha(Renderer& renderer, float alpha) {
    for (Material& material : renderer.materials()) {
        Color color = material.color();
        color.a = alpha;
        material.setColor(color);
    }
}

Vec3 Lerp(Vec3 from, Vec3 to, easing::EasingFunction ease, float progress) {
    return {ease(from.x, to.x, progress), ease(from.y, to.y, progress), ease(from.z, to.z, progress)};
}

Vec3 Jitter(Vec3 amount, float remaining) {
    Random& random = Random::Cosmetic();
    const Vec3 reach = amount * remaining;
    return {random.Range(-reach.x, reach.x), random.Range(-reach.y, reach.y),
            random.Range(-reach.z, reach.z)};
}

}  // namespace

easing::EasingFunction NodeTween::CurveNamed(const std::string& name) {
    if (EqualsIgnoringCase(name, "none")) {
        return &easing::linear;
    }
    const auto type = easing::ParseEaseType(name);
    // Null covers both a name that does not parse and a type without a function.
    easing::EasingFunction curve = type ? easing::GetEasingFunction(*type) : nullptr;
    if (curve == nullptr) {
        Log::Warning("NodeTween: unsupported ease type \"" + name + "\"; easeOutExpo is used");
        return &easing::easeOutExpo;
    }
    return curve;
}

// A Ref reads null both when never set and when its target is gone, so completeToSelf_ records the
// difference now. It reads options_, not the moved-from parameter, and so needs options_ declared
// before it.
NodeTween::NodeTween(Kind kind, Vec3 target, NodeTweenOptions options)
    : kind_(kind), target_(target), options_(std::move(options)), completeToSelf_(!options_.completeTarget) {}

NodeTween& NodeTween::MoveWorldX(Node& node, float x, NodeTweenOptions options) {
    return node.AddComponent<NodeTween>(Kind::MoveX, Vec3{x, 0, 0}, std::move(options));
}

NodeTween& NodeTween::MoveWorldY(Node& node, float y, NodeTweenOptions options) {
    return node.AddComponent<NodeTween>(Kind::MoveY, Vec3{0, y, 0}, std::move(options));
}

NodeTween& NodeTween::ScaleFrom(Node& node, Vec3 from, NodeTweenOptions options) {
    // Read before the overwrite: this scale becomes the end value, while Begin takes the start
    // from the node itself after the delay.
    const Vec3 current = node.localScale();
    node.setLocalScale(from);
    return node.AddComponent<NodeTween>(Kind::ScaleFrom, current, std::move(options));
}

NodeTween& NodeTween::ScaleTo(Node& node, Vec3 to, NodeTweenOptions options) {
    return node.AddComponent<NodeTween>(Kind::ScaleTo, to, std::move(options));
}

NodeTween& NodeTween::FadeTo(Node& node, float alpha, NodeTweenOptions options) {
    return node.AddComponent<NodeTween>(Kind::Fade, Vec3{alpha, 0, 0}, std::move(options));
}

NodeTween& NodeTween::ShakePosition(Node& node, Vec3 amount, NodeTweenOptions options) {
    return node.AddComponent<NodeTween>(Kind::ShakePosition, amount, std::move(options));
}

NodeTween& NodeTween::ShakeScale(Node& node, Vec3 amount, NodeTweenOptions options) {
    return node.AddComponent<NodeTween>(Kind::ShakeScale, amount, std::move(options));
}

void NodeTween::Stop(Node& node) {
    for (NodeTween* tween : node.GetComponents<NodeTween>()) {
        // Destruction is deferred, so the flag keeps Update from taking another step before then.
        // The node stays where the last step left it.
        tween->finished_ = true;
        tween->Destroy();
    }
}

int NodeTween::Count(const Node& node) {
    return static_cast<int>(node.GetComponents<NodeTween>().size());
}

void NodeTween::Awake() {
    ease_ = CurveNamed(options_.easeType);
    launchedAt_ = scene().time();
}

// Runs at the first update past the delay, not at launch, so changes made to the node while the
// tween waits are part of its start.
void NodeTween::Begin() {
    begun_ = true;
    Node& target = node();
    switch (kind_) {
        case Kind::MoveX:
        case Kind::MoveY:
        case Kind::ShakePosition:
            start_ = target.position();
            break;
        case Kind::ScaleFrom:
        case Kind::ScaleTo:
        case Kind::ShakeScale:
            start_ = target.localScale();
            break;
        case Kind::Fade:
            CollectRenderers(target, fadeStarts_);
            break;
    }
}

void NodeTween::Apply(float progress) {
    Node& target = node();
    switch (kind_) {
        case Kind::MoveX: {
            // Reading the position afresh and replacing one axis lets an X and a Y tween run on
            // the same node together.
            Vec3 position = target.position();
            position.x = ease_(start_.x, target_.x, progress);
            target.setPosition(position);
            break;
        }
        case Kind::MoveY: {
            Vec3 position = target.position();
            position.y = ease_(start_.y, target_.y, progress);
            target.setPosition(position);
            break;
        }
        case Kind::ScaleFrom:
        case Kind::ScaleTo:
            target.setLocalScale(Lerp(start_, target_, ease_, progress));
            break;
        case Kind::Fade:
            for (const auto& [renderer, startAlpha] : fadeStarts_) {
                // A renderer destroyed during the fade reads null here and is skipped.
                if (renderer) {
                    SetAlpha(*renderer, ease_(startAlpha, target_.x, progress));
                }
            }
            break;
        case Kind::ShakePosition:
            // Offsets are added to start_, not to the current position, so they do not pile up
            // from frame to frame.
            target.setPosition(progress < 1 ? start_ + Jitter(target_, 1 - progress) : start_);
            break;
        case Kind::ShakeScale:
            target.setLocalScale(progress < 1 ? start_ + Jitter(target_, 1 - progress) : start_);
            break;
    }
}

void NodeTween::Update() {
    if (finished_) {
        return;
    }
    // Launched at 2.0 with delay 0.5 and time 1, a tween has elapsed 0.25 at scene time 2.75; at
    // 3.6 it has 1.1, which is clamped to progress 1.
    const float elapsed = scene().time() - launchedAt_ - options_.delay;
    if (elapsed < 0) {
        return;
    }
    if (!begun_) {
        Begin();
    }
    // A zero or negative time skips the division and lands on the first step after the delay.
    const float progress = options_.time > 0 ? std::min(1.0f, elapsed / options_.time) : 1.0f;
    if (progress < 1) {
        Apply(progress);
        return;
    }
    Finish();
}

void NodeTween::Finish() {
    // Land exactly on the end value, whatever the curve gives at 1.
    const easing::EasingFunction curve = ease_;
    ease_ = [](float, float end, float) { return end; };
    Apply(1);
    ease_ = curve;
    finished_ = true;
    Destroy();
    if (options_.onComplete.empty()) {
        return;
    }
    // A given target that has since been destroyed yields null, so its message is dropped rather
    // than sent to the tweened node.
    Node* receiver = completeToSelf_ ? &node() : options_.completeTarget.get();
    if (receiver != nullptr && !receiver->destroying()) {
        receiver->SendMessage(options_.onComplete, options_.completeParam);
    }
}

}  // namespace engine
