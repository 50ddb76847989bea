/*
 * Runs whole frames of a headless world and checks what the backend recorded for drawing. The
 * fixture supplies a camera and three sorting layers; a test builds nodes, runs frames, then reads
 * the last frame's items or immediate primitives. The recorded frame changes only when another one
 * runs, so each change to the scene needs a call to Frames before it is checked. Several tests
 * keep changing the same scene, because the pass holds on to its tree walk and sprite corners
 * between frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Camera.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RectMask.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::Node;
using engine::SpriteRenderer;

class RenderPassTest : public ::testing::Test {
  protected:
    RenderPassTest() {
        world.AddCamera();
        // Position in this list is the drawing order, first name at the back. "Default", where a
        // new sprite lands, sits in the middle so that there is a layer to test on either side of
        // it.
        world.scene.sortingLayers().Set({"Back", "Default", "Front"});
    }
    // The region gets the node's name too, but draw items are told apart by node name, so names
    // must differ within a test.
    SpriteRenderer& Sprite(const std::string& name, Node* parent = nullptr) {
        return world.scene.CreateNode(name, parent)
            .AddComponent<SpriteRenderer>("atlas", name, engine::Vec2{1, 1});
    }
    // Item order is drawing order, so comparing this list checks both the sorting and which nodes
    // were left out.
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (const engine::DrawItem& item : world.backend.lastFrame().items) {
            names.push_back(item.nodeName.str());
        }
        return names;
    }
    HeadlessWorld world;
};

// Layer decides first, then order within the layer, then place in the tree. "highOrder" with 5
// therefore comes after both tree sprites of its layer but still before "front", whose order is
// lower. The inactive node and the disabled renderer give no items.
TEST_F(RenderPassTest, SortsByLayerThenOrderThenTreeOrder) {
    Sprite("treeFirst");
    Sprite("treeSecond");
    Sprite("front").setSortingLayerName("Front");
    Sprite("back").setSortingLayerName("Back");
    Sprite("highOrder").setSortingOrder(5);
    Sprite("hidden").node().SetActive(false);
    Sprite("off").setEnabled(false);
    world.Frames(1);
    EXPECT_EQ(DrawOrder(),
              (std::vector<std::string>{"back", "treeFirst", "treeSecond", "highOrder", "front"}));

    // The next frame sorts afresh: nothing of the last frame's list stays behind.
    world.scene.Find("treeFirst")->GetComponent<SpriteRenderer>()->setSortingOrder(9);
    world.scene.Find("front")->SetActive(false);
    world.Frames(1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"back", "treeSecond", "highOrder", "treeFirst"}));

    // A renderer's layer and the layer list itself may change between frames.
    world.scene.Find("highOrder")->GetComponent<SpriteRenderer>()->setSortingLayerName("Back");
    // With "Default" now first, treeSecond (order 0) and treeFirst (9) lead. "highOrder" has moved
    // to "Back", where its 5 puts it after "back"; it is not compared with the 9 in the other
    // layer.
    world.scene.sortingLayers().Set({"Default", "Back", "Front"});
    world.Frames(1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"treeSecond", "treeFirst", "back", "highOrder"}));
}

TEST_F(RenderPassTest, UnknownSortingLayerIsRefused) {
    SpriteRenderer& sprite = Sprite("s");
    // The refused name leaves the layer as it was and costs one log line.
    sprite.setSortingLayerName("Nowhere");
    EXPECT_EQ(sprite.sortingLayerName(), "Default");
    EXPECT_EQ(world.log.Lines().size(), 1u);
}

TEST_F(RenderPassTest, SpriteCornersFollowTheNodeAndTextureOffsetPicksTheFrame) {
    SpriteRenderer& sprite = Sprite("s");
    sprite.setSize({2, 1});
    sprite.node().setLocalPosition({1, 1, 0});
    sprite.node().setLocalRotation(90);
    // Scale is the size of the frame within the texture and offset its lower corner, so u runs
    // from 0.75 to 0.75 + 0.25 = 1 and v from 0.5 to 1.
    sprite.material().setMainTextureScale({0.25f, 0.5f});
    sprite.material().setMainTextureOffset({0.75f, 0.5f});
    sprite.material().AddProperty("_TintColor", {1, 1, 1, 0.5f});
    world.Frames(1);
    const auto& draw = std::get<engine::SpriteDraw>(world.backend.lastFrame().items.at(0).shape);
    EXPECT_NEAR(draw.corners[0].x, 1.5f, 1e-5f);  // bottom-left (-1,-0.5) turned a quarter
    EXPECT_NEAR(draw.corners[0].y, 0.0f, 1e-5f);
    // Corner 2 is the top right: (1, 0.5) turned a quarter is (-0.5, 1), and the node's (1, 1)
    // makes it (0.5, 2).
    EXPECT_NEAR(draw.corners[2].x, 0.5f, 1e-5f);
    EXPECT_NEAR(draw.corners[2].y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(draw.u0, 0.75f);
    EXPECT_FLOAT_EQ(draw.u1, 1.0f);
    EXPECT_FLOAT_EQ(draw.v0, 0.5f);
    EXPECT_FLOAT_EQ(draw.v1, 1.0f);
    EXPECT_FLOAT_EQ(draw.color.a, 0.5f);
}

TEST_F(RenderPassTest, MasksClipTheirSubtreeByIntersection) {
    Node& outer = world.scene.CreateNode("outer");
    outer.AddComponent<engine::RectMask>().setSize({4, 2});
    Node& inner = world.scene.CreateNode("inner", &outer);
    inner.setLocalPosition({1, 0, 0});
    inner.AddComponent<engine::RectMask>().setSize({4, 4});
    Sprite("masked", &inner);
    Sprite("free");
    world.Frames(1);
    const engine::DrawItem* masked = world.backend.lastFrame().FindByNode("masked");
    ASSERT_TRUE(masked && masked->clip);
    // The outer mask spans x -2 to 2 and y -1 to 1, the inner one, moved right by 1, x -1 to 3 and
    // y -2 to 2. What they share is x -1 to 2 and y -1 to 1, a rectangle 3 wide and 2 high.
    EXPECT_EQ(*masked->clip, (engine::Rect{-1, -1, 3, 2}));
    EXPECT_FALSE(world.backend.lastFrame().FindByNode("free")->clip);
}

TEST_F(RenderPassTest, LinesInLocalSpaceAreTransformed) {
    Node& node = world.scene.CreateNode("line");
    node.setLocalPosition({1, 0, 0});
    auto& line = node.AddComponent<engine::LineRenderer>();
    // Without this the points would be taken as world positions and the node's shift of 1 would
    // not show in them.
    line.setUseWorldSpace(false);
    line.setPositions({{0, 0, 0}, {0, 1, 0}});
    line.setColors({1, 0, 0, 1}, {0, 0, 1, 1});
    line.setPosition(5, {});  // out of range: logged, ignored
    world.Frames(1);
    const auto& draw = std::get<engine::LineDraw>(world.backend.lastFrame().items.at(0).shape);
    EXPECT_EQ(draw.points, (std::vector<engine::Vec2>{{1, 0}, {1, 1}}));
    EXPECT_EQ(draw.startColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(world.log.Lines().size(), 1u);
}

TEST_F(RenderPassTest, PostRenderDrawingIsRecordedAfterTheSprites) {
    class Overlay final : public engine::Behaviour {
      protected:
        void OnPostRender() override {
            engine::ImmediateDraw& gl = scene().immediate();
            gl.PushMatrix();
            // Puts the vertices that follow in viewport space until PopMatrix brings back the
            // world space checked on the second primitive.
            gl.LoadOrtho();
            gl.Begin(engine::ImmediatePrimitive::Mode::Lines);
            // The current colour applies to the vertices given after it, so it has to come before
            // them.
            gl.Color({1, 0, 0, 1});
            gl.Vertex(0, 0);
            gl.Vertex(1, 1);
            gl.End();
            gl.PopMatrix();
            gl.Begin(engine::ImmediatePrimitive::Mode::Quads);
            gl.Vertex(0, 0);
            gl.End();
        }
    };
    world.scene.CreateNode("overlay").AddComponent<Overlay>();
    // Two frames, because primitives left over from the first would make four instead of two.
    world.Frames(2);
    const auto& immediate = world.backend.lastFrame().immediate;
    ASSERT_EQ(immediate.size(), 2u);  // one frame's worth, not two
    EXPECT_EQ(immediate[0].space, engine::ImmediatePrimitive::Space::Viewport);
    EXPECT_EQ(immediate[0].vertices.size(), 2u);
    EXPECT_EQ(immediate[0].vertices[1].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(immediate[1].space, engine::ImmediatePrimitive::Space::World);
}

// The pass keeps its walk while the tree stands still: every change that alters what it walks by must
// show in the very next frame, and so must a mask that moves without any such change.
TEST_F(RenderPassTest, TheKeptWalkFollowsEveryChangeOfTheTree) {
    Node& group = world.scene.CreateNode("group");
    Sprite("a", &group);
    Sprite("b", &group);
    world.Frames(2);
    ASSERT_EQ(DrawOrder(), (std::vector<std::string>{"a", "b"}));

    struct Change {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> drawn;
    };
    // Filled in by the first change and used by later ones, which capture it by reference, so the
    // changes must run in the order listed.
    Node* made = nullptr;
    // The changes build on each other: each expected list is the result of all steps so far. Once
    // "c" is a child of "a" it is walked straight after it, before "b", and it disappears and
    // returns with "a" although its own state is not touched.
    const std::vector<Change> changes = {
        {"a node made", [&] { made = &Sprite("c", &group).node(); }, {"a", "b", "c"}},
        {"a node moved under another", [&] { made->SetParent(world.scene.Find("a")); }, {"a", "c", "b"}},
        {"a node deactivated", [&] { world.scene.Find("a")->SetActive(false); }, {"b"}},
        {"a node activated", [&] { world.scene.Find("a")->SetActive(true); }, {"a", "c", "b"}},
        {"a renderer disabled",
         [&] { world.scene.Find("b")->GetComponent<SpriteRenderer>()->setEnabled(false); },
         {"a", "c"}},
        {"a renderer enabled",
         [&] { world.scene.Find("b")->GetComponent<SpriteRenderer>()->setEnabled(true); },
         {"a", "c", "b"}},
        {"a renderer destroyed",
         [&] { world.scene.Find("b")->GetComponent<SpriteRenderer>()->Destroy(); },
         {"a", "c"}},
        {"a renderer added",
         [&] {
             // The new renderer shows region "b2", but the item still carries the node's name, so
             // the list says "b".
             world.scene.Find("b")->AddComponent<SpriteRenderer>("atlas", "b2", engine::Vec2{1, 1});
         },
         {"a", "c", "b"}},
        {"a node destroyed", [&] { made->Destroy(); }, {"a", "b"}},
        {"an order set",
         [&] { world.scene.Find("a")->GetComponent<SpriteRenderer>()->setSortingOrder(3); },
         {"b", "a"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        world.Frames(1);
        EXPECT_EQ(DrawOrder(), change.drawn);
    }

    auto& mask = group.AddComponent<engine::RectMask>();
    mask.setSize({2, 2});
    world.Frames(1);
    ASSERT_TRUE(world.backend.lastFrame().FindByNode("b")->clip);
    EXPECT_EQ(*world.backend.lastFrame().FindByNode("b")->clip, (engine::Rect{-1, -1, 2, 2}));
    // Only the mask's position changes here. The clip has to move from x -1 to 0, so it cannot be
    // kept along with the walk.
    group.setLocalPosition({1, 0, 0});
    world.Frames(1);
    EXPECT_EQ(*world.backend.lastFrame().FindByNode("b")->clip, (engine::Rect{0, -1, 2, 2}));
    mask.setEnabled(false);
    world.Frames(1);
    EXPECT_FALSE(world.backend.lastFrame().FindByNode("b")->clip);
}

// A sprite wholly outside the camera's view or its mask is left out; one that reaches in, even by its
// edge only, stays. Its corners are kept between frames and follow its node, its size and its pivot.
TEST_F(RenderPassTest, WhatCannotShowIsLeftOutAndKeptCornersFollowTheirSprite) {
    SpriteRenderer& sprite = Sprite("s");
    world.Frames(1);
    const engine::Rect view = world.scene.mainCamera()->WorldView();
    auto drawn = [&] { return world.backend.lastFrame().FindByNode("s") != nullptr; };
    // Looks the item up without a null check, so it may be called only after drawn() has been
    // asserted.
    auto corner = [&] {
        return std::get<engine::SpriteDraw>(world.backend.lastFrame().FindByNode("s")->shape).corners[0];
    };
    ASSERT_TRUE(drawn());

    sprite.node().setLocalPosition({view.right() + 0.5f, 0, 0});  // its left edge on the view's right
    world.Frames(1);
    ASSERT_TRUE(drawn());
    EXPECT_EQ(corner(), (engine::Vec2{view.right(), -0.5f}));
    // A hundredth of a unit past the touching position is enough to be left out.
    sprite.node().setLocalPosition({view.right() + 0.51f, 0, 0});
    world.Frames(1);
    EXPECT_FALSE(drawn());
    // The pivot moves to the right edge, so the one-unit sprite now starts at right + 0.51 - 1,
    // which is 0.49 inside the view.
    sprite.setPivot({1, 0.5f});  // now it reaches back into the view
    world.Frames(1);
    ASSERT_TRUE(drawn());
    EXPECT_NEAR(corner().x, view.right() - 0.49f, 1e-5f);
    // Still hung from its right edge but only 0.2 wide, the sprite starts at right + 0.31, outside
    // again.
    sprite.setSize({0.2f, 1});
    world.Frames(1);
    EXPECT_FALSE(drawn());

    Node& masked = world.scene.CreateNode("masked");
    auto& mask = masked.AddComponent<engine::RectMask>();
    mask.setSize({1, 1});
    sprite.node().SetParent(&masked, false);
    // With the pivot on its left edge the sprite covers x 0.6 to 0.8, while the mask ends at 0.5.
    // Widened to 2, the mask reaches 1 and takes the sprite in.
    sprite.node().setLocalPosition({0.6f, 0, 0});
    sprite.setPivot({0, 0.5f});
    world.Frames(1);
    EXPECT_FALSE(drawn());  // in the view, but beyond its mask
    mask.setSize({2, 1});   // the mask grows over it, nothing else changes
    world.Frames(1);
    ASSERT_TRUE(drawn());
    EXPECT_NEAR(corner().x, 0.6f, 1e-5f);
    // The left edge goes to 0.6 - 0.5 = 0.1. The mask moves by the same amount, so the sprite
    // stays inside it and only the kept corners have to be renewed.
    masked.setLocalPosition({-0.5f, 0, 0});  // the sprite goes with its parent, the mask too
    world.Frames(1);
    ASSERT_TRUE(drawn());
    EXPECT_NEAR(corner().x, 0.1f, 1e-5f);
}

}  // namespace
