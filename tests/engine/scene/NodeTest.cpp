/*
 * Checks the node tree: how local placements combine into world ones, and how parenting, activity,
 * component lookup and search by name follow changes to the tree. World values come from the chain
 * of parents, so most tests change a node above and read the result on one below. The expected
 * numbers are worked out by hand or composed afresh, and the map a node keeps is compared with
 * such a fresh one. Frames are run only where destroyed components have to be freed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Node;
using engine::Vec3;

// The tolerance absorbs float rounding from the cosine and sine of turned parents, which seldom
// give exact zeros.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(NodeTest, WorldTransformComposesScaleRotationAndPosition) {
    HeadlessWorld world;
    Node& parent = world.scene.CreateNode("parent");
    parent.setLocalPosition({1, 2, 0});
    parent.setLocalScale({2, 2, 1});
    parent.setLocalRotation(90);
    Node& child = world.scene.CreateNode("child", &parent);
    child.setLocalPosition({1, 0, 0});
    ExpectNear(child.position(), {1, 4, 0});  // (1,0) scaled to (2,0), turned to (0,2), moved by (1,2)
    EXPECT_FLOAT_EQ(child.rotation(), 90);
    ExpectNear(child.lossyScale(), {2, 2, 1});

    // The way back undoes the parent in reverse: (3,2) less (1,2) is (2,0), turned back by 90
    // degrees is (0,-2), divided by the scale 2 is (0,-1).
    child.setPosition({3, 2, 0});
    ExpectNear(child.localPosition(), {0, -1, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({0.3f, -0.7f, 0})), {0.3f, -0.7f, 0});
    // World rotation is the sum along the chain, so the local part is 30 - 90 = -60.
    child.setRotation(30);
    EXPECT_FLOAT_EQ(child.localRotation(), -60);
}

TEST(NodeTest, SetParentKeepsOrResetsTheWorldPlacement) {
    HeadlessWorld world;
    Node& a = world.scene.CreateNode("a");
    a.setLocalPosition({5, 0, 0});
    a.setLocalScale({2, 2, 1});
    Node& b = world.scene.CreateNode("b");
    b.setLocalPosition({1, 1, 0});

    // Keeping the world place means new local values: (1,1) less (5,0) is (-4,1), halved by the
    // scale of a to (-2,0.5), and the local scale becomes 1/2 to cancel the 2 above it.
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 1, 0});
    ExpectNear(b.localPosition(), {-2, 0.5f, 0});
    ExpectNear(b.localScale(), {0.5f, 0.5f, 1});
    EXPECT_EQ(world.scene.Roots().size(), 1u);
    EXPECT_EQ(a.FindChild("b"), &b);

    // Without keeping the place the local values stay as they are, so with no parent (-2,0.5) is
    // now the world position too.
    b.SetParent(nullptr, false);
    ExpectNear(b.position(), {-2, 0.5f, 0});
    EXPECT_EQ(world.scene.Roots().size(), 2u);
}

// The world map composed afresh from the local transforms up the chain, for comparing with the kept one.
engine::Affine2 ComposedLocalToWorld(const Node& node) {
    // The parent map stands on the left because the local transform is applied to a point first;
    // the recursion ends at a root, whose local map is its world map.
    const engine::Affine2 local = engine::Affine2::FromTransform(
        node.localPosition().xy(), node.localScale().xy(), node.localRotation());
    return node.parent() != nullptr ? ComposedLocalToWorld(*node.parent()) * local : local;
}

TEST(NodeTest, TheKeptWorldMapFollowsEveryChangeAboveTheNode) {
    HeadlessWorld world;
    Node& root = world.scene.CreateNode("root");
    Node& middle = world.scene.CreateNode("middle", &root);
    Node& leaf = world.scene.CreateNode("leaf", &middle);
    Node& elsewhere = world.scene.CreateNode("elsewhere");
    elsewhere.setLocalPosition({-4, 3, 0});
    leaf.setLocalPosition({1, 0.5f, 0});
    // The steps build on each other and depend on this order: moving the new root reaches leaf
    // only because middle was put under it one step earlier.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"root moved",
         [&] {
             root.setLocalPosition({2, -1, 0});
         }},
        {"root scaled",
         [&] {
             root.setLocalScale({3, 0.5f, 1});
         }},
        {"root turned", [&] { root.setLocalRotation(35); }},
        {"middle placed in the world",
         [&] {
             middle.setPosition({7, 7, 0});
         }},
        {"middle turned in the world", [&] { middle.setRotation(-80); }},
        {"leaf moved",
         [&] {
             leaf.setLocalPosition({0, 2, 0});
         }},
        {"middle moved under another root", [&] { middle.SetParent(&elsewhere, false); }},
        {"the new root moved",
         [&] {
             elsewhere.setLocalPosition({1, 1, 0});
         }},
        {"middle made a root keeping its place", [&] { middle.SetParent(nullptr, true); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)leaf.LocalToWorld();  // kept before the change
        change();
        const engine::Affine2 kept = leaf.LocalToWorld();
        const engine::Affine2 fresh = ComposedLocalToWorld(leaf);
        EXPECT_FLOAT_EQ(kept.a, fresh.a);
        EXPECT_FLOAT_EQ(kept.b, fresh.b);
        EXPECT_FLOAT_EQ(kept.c, fresh.c);
        EXPECT_FLOAT_EQ(kept.d, fresh.d);
        EXPECT_FLOAT_EQ(kept.tx, fresh.tx);
        EXPECT_FLOAT_EQ(kept.ty, fresh.ty);
    }
}

// Unturned nodes skip the cosine and sine; the map must be bit for bit what the calls would give,
// signed zeros included, or a picture could move by the last bit.
TEST(NodeTest, AnUnturnedMapIsBitForBitTheOneTheCallsGive) {
    // Negative zero is tried as well, because it equals 0 in a comparison yet its sine is -0,
    // which changes signs in the map.
    for (const float degrees : {0.0f, -0.0f}) {
        for (const engine::Vec2 scale :
             {engine::Vec2{2, 3}, engine::Vec2{-2, -0.5f}, engine::Vec2{0, -0.0f}}) {
            const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
            const float cosine = std::cos(radians);
            const float sine = std::sin(radians);
            const engine::Affine2 called{
                cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, 1, -1};
            const engine::Affine2 made = engine::Affine2::FromTransform({1, -1}, scale, degrees);
            // Bytes are compared because == takes 0 and -0 for equal. At 0 degrees and scale (2,3)
            // the third value is -0 * 3 = -0, and a plain 0 there would fail.
            EXPECT_EQ(std::memcmp(&made, &called, sizeof made), 0)
                << degrees << " " << scale.x << "," << scale.y;
        }
    }
}

TEST(NodeTest, GetComponentSeesComponentsAddedDestroyedAndFreed) {
    class Part : public engine::Component {};
    class Wheel final : public Part {};
    HeadlessWorld world;
    Node& node = world.scene.CreateNode("car");
    EXPECT_EQ(node.GetComponent<Part>(), nullptr);
    Wheel& first = node.AddComponent<Wheel>();
    EXPECT_EQ(node.GetComponent<Part>(), &first);  // found through its base
    EXPECT_EQ(node.GetComponent<Wheel>(), &first);
    // Lookup must stop finding the component at once, although it is freed only when a frame runs.
    first.Destroy();
    EXPECT_EQ(node.GetComponent<Part>(), nullptr);
    Wheel& second = node.AddComponent<Wheel>();
    EXPECT_EQ(node.GetComponent<Wheel>(), &second);
    // Freeing the first part must not disturb what lookup finds for the second one, which is still
    // alive.
    world.Frames(1);  // the first is freed
    EXPECT_EQ(node.GetComponent<Part>(), &second);
    second.Destroy();
    world.Frames(1);
    EXPECT_EQ(node.GetComponent<Wheel>(), nullptr);
}

TEST(NodeTest, ACycleIsRefusedWithALogLine) {
    HeadlessWorld world;
    Node& a = world.scene.CreateNode("a");
    Node& b = world.scene.CreateNode("b", &a);
    // b is already below a, so the call must leave both parent links as they were and write one
    // log line.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(world.log.Lines().size(), 1u);
}

TEST(NodeTest, ActivityIsInherited) {
    HeadlessWorld world;
    Node& a = world.scene.CreateNode("a");
    Node& b = world.scene.CreateNode("b", &a);
    Node& c = world.scene.CreateNode("c", &b);
    EXPECT_TRUE(c.activeInHierarchy());
    a.SetActive(false);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    EXPECT_FALSE(c.activeInHierarchy());
    // The own flag of b was never cleared, so leaving the inactive parent makes b and the c below
    // it active again.
    b.SetParent(nullptr);
    EXPECT_TRUE(b.activeInHierarchy());
    EXPECT_TRUE(c.activeInHierarchy());
    b.SetParent(&a);
    EXPECT_FALSE(c.activeInHierarchy());
    a.SetActive(true);
    EXPECT_TRUE(c.activeInHierarchy());
    // A new node takes its inherited activity when it is created, here from a chain that is active
    // throughout; e below gets the opposite once b is off.
    EXPECT_TRUE(world.scene.CreateNode("d", &c).activeInHierarchy());
    b.SetActive(false);
    EXPECT_FALSE(world.scene.CreateNode("e", &c).activeInHierarchy());
}

TEST(NodeTest, FindSearchesDepthFirstInOrder) {
    HeadlessWorld world;
    Node& a = world.scene.CreateNode("a");
    // This x lies two levels down under the first root, yet it is found before the x that is a
    // root itself, because the whole tree of a is searched first.
    Node& deep = world.scene.CreateNode("x", &world.scene.CreateNode("a1", &a));
    world.scene.CreateNode("x");
    EXPECT_EQ(world.scene.Find("x"), &deep);
    EXPECT_EQ(world.scene.Find("none"), nullptr);
}

}  // namespace
