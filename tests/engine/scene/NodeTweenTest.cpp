/*
 * Checks tweens that move, scale, fade or shake a node over time and then send a message. The
 * fixture holds a target to be tweened and a separate listener node that counts completions and
 * keeps the last parameter. Each test starts a tween with Options, runs frames of 0.05 s, and
 * reads both the target and the listener, so progress, the exact end value and the completion are
 * checked together.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTween.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Node;
using engine::NodeTween;
using engine::Vec3;

class Listener final : public engine::Behaviour {
  public:
    bool Receive(std::string_view name, const engine::Variant& param) override {
        static const engine::MessageTable<Listener> kMessages{{"Done", &Listener::Done}};
        return kMessages.Dispatch(*this, name, param);
    }
    int calls = 0;
    engine::Variant lastParam;

  private:
    void Done(const engine::Variant& param) {
        ++calls;
        lastParam = param;
    }
};

class NodeTweenTest : public ::testing::Test {
  protected:
    // The target is created from the world in the initialiser list, so world has to stay declared
    // before target: members are initialised in the order of declaration.
    NodeTweenTest() : world(480, 800, 0.05), target(world.scene.CreateNode("target")) {
        listener = &world.scene.CreateNode("listener").AddComponent<Listener>();
    }
    // The completion goes to the listener node and not to the tweened one, with 42 as a parameter
    // that the tests can recognise.
    engine::NodeTweenOptions Options(float time, const char* ease = "easeOutExpo", float delay = 0) {
        return {.time = time,
                .easeType = ease,
                .delay = delay,
                .onComplete = "Done",
                .completeTarget = engine::Ref<Node>(listener->node()),
                .completeParam = 42};
    }

    HeadlessWorld world;
    Node& target;
    Listener* listener = nullptr;
};

TEST_F(NodeTweenTest, MoveLandsExactlyAndCompletesOnce) {
    target.setLocalPosition({0, 1, 0});
    NodeTween::MoveWorldX(target, 3, Options(0.5f));
    // Five frames are 0.25 s, half of the tween, so x lies strictly between its ends; ten more
    // pass the end at 0.5 s with time to spare, which would show a second completion.
    world.Frames(5);
    EXPECT_GT(target.position().x, 0);
    EXPECT_LT(target.position().x, 3);
    EXPECT_EQ(listener->calls, 0);
    world.Frames(10);
    EXPECT_EQ(target.position().x, 3);  // the expo curve alone would stop short
    EXPECT_EQ(target.position().y, 1);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->lastParam, engine::Variant(42));
    EXPECT_EQ(NodeTween::Count(target), 0);
}

TEST_F(NodeTweenTest, DelayHoldsTheStart) {
    target.setLocalPosition({0, 0, 0});
    NodeTween::MoveWorldY(target, -2, Options(0.1f, "linear", 0.5f));
    world.Frames(9);  // 0.45 s
    EXPECT_EQ(target.position().y, 0);
    // Thirteen frames are 0.65 s, just past the delay of 0.5 s plus the 0.1 s of movement.
    world.Frames(4);
    EXPECT_EQ(target.position().y, -2);
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(NodeTweenTest, ScaleFromStartsAtOnceAndGrowsBack) {
    target.setLocalScale({2, 2, 1});
    // The scale at the time of the call becomes the end value, and the given one is written before
    // any frame runs. The upper case name must find its curve without a warning.
    NodeTween::ScaleFrom(target, {0, 0, 0}, Options(0.2f, "EASEOUTBACK"));
    EXPECT_EQ(target.localScale(), (Vec3{0, 0, 0}));
    world.Frames(10);
    EXPECT_EQ(target.localScale(), (Vec3{2, 2, 1}));
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST_F(NodeTweenTest, FadeReachesTheWholeSubtree) {
    auto& own = target.AddComponent<engine::SpriteRenderer>("atlas", "a", engine::Vec2{1, 1});
    Node& child = world.scene.CreateNode("child", &target);
    auto& childSprite = child.AddComponent<engine::SpriteRenderer>("atlas", "b", engine::Vec2{1, 1});
    // The child has its colour in a named property, which the fade must reach too; only alpha may
    // change, so red stays 1.
    childSprite.material().AddProperty("_Color", {1, 0, 0, 1});
    NodeTween::FadeTo(target, 0.25f, Options(0.1f, "none"));
    world.Frames(4);
    EXPECT_FLOAT_EQ(own.material().color().a, 0.25f);
    EXPECT_EQ(childSprite.material().GetColor("_Color"), (engine::Color{1, 0, 0, 0.25f}));
    EXPECT_TRUE(world.log.Lines().empty());  // "none" is linear, without a warning
}

TEST_F(NodeTweenTest, ShakeEndsWhereItStarted) {
    // A fixed seed makes the shared random stream, and so the test, repeatable.
    engine::Random::Shared().Seed(3);
    target.setLocalPosition({1, 1, 0});
    NodeTween::ShakePosition(target, {0.5f, 0.5f, 0}, Options(0.2f));
    world.Frames(2);
    const Vec3 during = target.position();
    // Halfway through, the offset may be anything up to the given amount of 0.5 around the start
    // at 1.
    EXPECT_LE(std::abs(during.x - 1), 0.5f);
    world.Frames(5);
    EXPECT_EQ(target.position(), (Vec3{1, 1, 0}));
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(NodeTweenTest, UnknownCurveWarnsAndUsesTheDefault) {
    EXPECT_EQ(NodeTween::CurveNamed("wobble"), &easing::easeOutExpo);
    EXPECT_EQ(NodeTween::CurveNamed("punch"), &easing::easeOutExpo);
    // Each unknown name adds one log line, and the two known names below add none, whatever their
    // case.
    EXPECT_EQ(world.log.Lines().size(), 2u);
    EXPECT_EQ(NodeTween::CurveNamed("None"), &easing::linear);
    EXPECT_EQ(NodeTween::CurveNamed("easeinoutsine"), &easing::easeInOutSine);
    EXPECT_EQ(world.log.Lines().size(), 2u);
}

TEST_F(NodeTweenTest, StopDropsEveryTweenOfTheNodeWithoutCompletion) {
    NodeTween::MoveWorldX(target, 5, Options(1));
    NodeTween::ScaleTo(target, {3, 3, 3}, Options(1));
    world.Frames(2);
    NodeTween::Stop(target);
    EXPECT_EQ(NodeTween::Count(target), 0);
    // Thirty frames are 1.5 s, longer than either tween, so a tween that was still alive would
    // have completed by now.
    world.Frames(30);
    EXPECT_EQ(listener->calls, 0);
    EXPECT_LT(target.position().x, 5);
}

TEST_F(NodeTweenTest, TweenOfADestroyedNodeSendsNothing) {
    NodeTween::MoveWorldX(target, 5, Options(0.1f));
    target.Destroy();
    world.Frames(10);
    EXPECT_EQ(listener->calls, 0);
}

TEST_F(NodeTweenTest, CompletionToADestroyedTargetIsDropped) {
    // A second listener on the tweened node itself would catch a completion that fell back to it
    // once the chosen target is gone.
    Listener& own = target.AddComponent<Listener>();
    NodeTween::MoveWorldX(target, 5, Options(0.1f));
    listener->node().Destroy();
    world.Frames(10);
    EXPECT_EQ(target.position().x, 5);
    EXPECT_EQ(own.calls, 0);  // not redirected to the tweened node
}

}  // namespace
