#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Node;
using engine::Vec3;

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

    child.setPosition({3, 2, 0});
    ExpectNear(child.localPosition(), {0, -1, 0});
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({0.3f, -0.7f, 0})), {0.3f, -0.7f, 0});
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

    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 1, 0});
    ExpectNear(b.localPosition(), {-2, 0.5f, 0});
    ExpectNear(b.localScale(), {0.5f, 0.5f, 1});
    EXPECT_EQ(world.scene.Roots().size(), 1u);
    EXPECT_EQ(a.FindChild("b"), &b);

    b.SetParent(nullptr, false);
    ExpectNear(b.position(), {-2, 0.5f, 0});
    EXPECT_EQ(world.scene.Roots().size(), 2u);
}

TEST(NodeTest, ACycleIsRefusedWithALogLine) {
    HeadlessWorld world;
    Node& a = world.scene.CreateNode("a");
    Node& b = world.scene.CreateNode("b", &a);
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(world.log.Lines().size(), 1u);
}

TEST(NodeTest, ActivityIsInherited) {
    HeadlessWorld world;
    Node& a = world.scene.CreateNode("a");
    Node& b = world.scene.CreateNode("b", &a);
    a.SetActive(false);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
    b.SetParent(nullptr);
    EXPECT_TRUE(b.activeInHierarchy());
}

TEST(NodeTest, FindSearchesDepthFirstInOrder) {
    HeadlessWorld world;
    Node& a = world.scene.CreateNode("a");
    Node& deep = world.scene.CreateNode("x", &world.scene.CreateNode("a1", &a));
    world.scene.CreateNode("x");
    EXPECT_EQ(world.scene.Find("x"), &deep);
    EXPECT_EQ(world.scene.Find("none"), nullptr);
}

}  // namespace
