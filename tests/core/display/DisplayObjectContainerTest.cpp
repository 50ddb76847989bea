// Containers: adding, moving between parents, removing, pointer-state inheritance, lookups, sorting
// and disposal of whole subtrees.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/display/Sprite.h"
#include "core/events/Event.h"
#include "engine/base/Easing.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DisplayWorld.h"

namespace {

using coretest::DisplayWorld;
using coretest::EventLog;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::InteractiveObject;
using Norvane::Core::Display::Sprite;
using Norvane::Core::Events::Event;

class DisplayObjectContainerTest : public ::testing::Test {
  protected:
    // Members are built in the order they are declared, and the three objects below are made by
    // the display, so it has to stay first.
    DisplayWorld display;
    DisplayObjectContainer& a = display.Make<DisplayObjectContainer>("a");
    DisplayObjectContainer& b = display.Make<DisplayObjectContainer>("b");
    DisplayObject& child = display.Make<DisplayObject>("child");
};

TEST_F(DisplayObjectContainerTest, AddTwiceLogsAndReturnsNull) {
    EXPECT_EQ(a.addChild(&child), &child);
    // A second add to the same parent is refused with a log line and a null result. The list and
    // the node's place in the scene stay as the first add left them.
    EXPECT_EQ(a.addChild(&child), nullptr);
    EXPECT_EQ(a.numChildren(), 1);
    EXPECT_EQ(display.world.log.Texts(), std::vector<std::string>{"child had be add"});
    EXPECT_EQ(child.node().parent(), &a.node());
}

TEST_F(DisplayObjectContainerTest, MovingReportsRemovalBeforeAdditionWithTheParentSetAfter) {
    // The first add comes before the listeners, so only the move from a to b is recorded.
    a.addChild(&child);
    EventLog heard;
    heard.who = "child";
    std::vector<DisplayObjectContainer*> parentsSeen;
    // The parent is read while the event is being sent. During the removal it is still a, and
    // during the addition it is still null, so a listener for ADDED_TO_STAGE cannot rely on
    // parent().
    heard.react = [&](Event&) { parentsSeen.push_back(child.parent()); };
    child.addEventListener(Event::REMOVED_FROM_STAGE, heard.handler());
    child.addEventListener(Event::ADDED_TO_STAGE, heard.handler());
    b.addChild(&child);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"child:removedFromStage", "child:addedToStage"}));
    EXPECT_EQ(parentsSeen, (std::vector<DisplayObjectContainer*>{&a, nullptr}));
    EXPECT_EQ(child.parent(), &b);
    EXPECT_FALSE(a.contains(&child));
}

TEST_F(DisplayObjectContainerTest, ParentPositionFlagChoosesStoredOrScreenPlace) {
    a.SetFlashPostion(100, 0);
    b.SetFlashPostion(300, 0);
    a.addChild(&child);
    child.SetFlashPostion(10, 20);
    const engine::Vec3 before = child.node().position();

    // On screen the child stands at 100 + 10 = 110. Seen from b at 300 that is 110 - 300 = -190,
    // which becomes its stored x.
    b.addChild(&child, false);  // stays on screen, coordinates rewritten for b
    EXPECT_NEAR(child.node().position().x, before.x, 1e-5);
    EXPECT_NEAR(child.x(), -190, 1e-3);
    EXPECT_NEAR(child.y(), 20, 1e-3);

    // The stored x is still -190, so under a the node lands at -190 / 100 = -1.9 and the child
    // moves on screen.
    a.addChild(&child, true);  // jumps to its stored place in a
    EXPECT_NEAR(child.node().localPosition().x, -1.9f, 1e-5);
}

TEST_F(DisplayObjectContainerTest, RemoveHidesButKeepsTheNode) {
    a.addChild(&child);
    EXPECT_EQ(a.removeChild(&child), &child);
    EXPECT_FALSE(child.visible());
    // Removal clears the display parent but leaves the node under a's node, merely hidden. The two
    // trees differ until the child is added elsewhere, and that add makes it visible again.
    EXPECT_EQ(child.node().parent(), &a.node());
    EXPECT_EQ(child.parent(), nullptr);
    b.addChild(&child);
    EXPECT_TRUE(child.visible());
    // The child now belongs to b, so a has nothing at index 0 and answers null. The null on the
    // next line has another reason: the flag disposes of the child, so there is no live object to
    // hand back.
    EXPECT_EQ(a.removeChildAt(0), nullptr);
    EXPECT_EQ(b.removeChildAt(0, true), nullptr);
    EXPECT_TRUE(child.deleted());
}

TEST_F(DisplayObjectContainerTest, LookupsByNameAndPosition) {
    auto& other = display.Make<DisplayObject>("other");
    a.addChild(&child);
    a.addChild(&other);
    EXPECT_EQ(a.getChildByName("other"), &other);
    EXPECT_EQ(a.getChildByName("none"), nullptr);
    EXPECT_EQ(a.getChildAt(1), &other);
    // An index past the end or below zero gives null, so callers have to check the result before
    // using it.
    EXPECT_EQ(a.getChildAt(2), nullptr);
    EXPECT_EQ(a.getChildAt(-1), nullptr);
}

TEST_F(DisplayObjectContainerTest, PointerStateIsInheritedAndPropagated) {
    auto& button = display.MakeTouchable<InteractiveObject>("button");
    auto& inner = display.Make<DisplayObjectContainer>("inner");
    a.setMouseChildren(false);
    a.addChild(&inner);
    EXPECT_FALSE(inner.mouseChildren());
    a.setMouseEnabled(false);
    // The button joins while inner has mouseChildren off, yet it stays enabled: on joining,
    // inner's own enabled state counts. Switching mouseChildren off on inner afterwards does reach
    // the button, and its collider with it.
    inner.addChild(&button);
    EXPECT_TRUE(button.mouseEnabled());  // inner itself is still enabled
    a.setMouseChildren(true);
    inner.setMouseChildren(false);
    EXPECT_FALSE(button.mouseEnabled());
    EXPECT_FALSE(button.node().GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(DisplayObjectContainerTest, SortingGoesToTheChildRenderer) {
    auto& renderer = child.node().AddComponent<engine::SpriteRenderer>();
    display.world.scene.sortingLayers();
    // An empty layer name ends up as the Default layer, and the order is passed to the child's
    // renderer unchanged.
    a.addChildSort(&child, "", 7);
    EXPECT_EQ(renderer.sortingLayerName(), "Default");
    EXPECT_EQ(renderer.sortingOrder(), 7);
}

TEST_F(DisplayObjectContainerTest, ChildrenOfTheStageGetTheStageAndTheRootIsPassedDown) {
    auto& page = display.Make<coretest::TestPage>("page");
    display.stage.addChild(&page);
    EXPECT_EQ(page.stage(), &display.stage);
    // The page is already on the stage and serves as root for what is put under it. Adding a and
    // then child from the top down lets both the root and the stage reach the child.
    page.addChild(&a);
    EXPECT_EQ(a.root(), &page);
    a.addChild(&child);
    EXPECT_EQ(child.root(), &page);
    EXPECT_EQ(child.stage(), &display.stage);
}

TEST_F(DisplayObjectContainerTest, DisposingDisposesEveryChildRemovedFirst) {
    EventLog heard;
    std::vector<DisplayObject*> children;
    for (int i = 0; i < 5; ++i) {
        auto& c = display.Make<DisplayObject>("c" + std::to_string(i));
        c.addEventListener(Event::REMOVED_FROM_STAGE, heard.handler());
        c.addEventListener(Event::REMOVED, heard.handler());
        a.addChild(&c);
        children.push_back(&c);
    }
    // Only what the disposal itself reports should count, so anything heard while the children
    // were being added is dropped.
    heard.lines.clear();
    a.Dispose();
    a.Dispose();
    // Five children with two reports apiece make 10 lines. The second Dispose adds none, so
    // disposing twice does no harm to the count.
    EXPECT_EQ(heard.lines.size(), 10u);
    for (std::size_t i = 0; i < heard.lines.size(); i += 2) {
        // No name was given to the log, so nothing stands before the colon. The pairs also show
        // that one child is finished before the next begins.
        EXPECT_EQ(heard.lines[i], ":removedFromStage");
        EXPECT_EQ(heard.lines[i + 1], ":removed");
    }
    for (DisplayObject* c : children) {
        EXPECT_TRUE(c->deleted());
    }
    EXPECT_EQ(a.removeChild(&child), nullptr);
    // Nodes are destroyed when a frame runs, so one more frame carries the disposal through to its
    // end.
    display.world.Frames(1);
}

TEST_F(DisplayObjectContainerTest, HitTestSearchesTheSubtree) {
    display.stage.addChild(&a);
    auto& touch = display.MakeTouchable<InteractiveObject>("touch", 20);
    a.addChild(&touch);
    touch.SetFlashPostion(50, 50);
    a.SetFlashPostion(100, 100);
    // The container has no collider of its own here. The hit comes from the touchable child, which
    // stands at 100 + 50 = 150 on both axes; the container's own origin at 100, 100 is empty.
    EXPECT_TRUE(a.hitTest({150, 150}));
    EXPECT_FALSE(a.hitTest({100, 100}));
}

TEST_F(DisplayObjectContainerTest, SpriteEasingFollowsTheType) {
    auto& sprite = display.Make<Sprite>("sprite");
    EXPECT_FLOAT_EQ(sprite.ApplyEasing(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(sprite.ApplyEasing(0, 1, 1.5f), 1);  // linear clamps
    sprite.setEasetype(Sprite::EaseType::easeInQuad);
    // The quadratic curve gives 0.5 * 0.5 = 0.25 at the halfway point, where the linear one gave
    // 0.5. The bounce is checked at its end, where it must arrive at exactly the target value.
    EXPECT_FLOAT_EQ(sprite.ApplyEasing(0, 1, 0.5f), 0.25f);
    sprite.setEasetype(Sprite::EaseType::easeOutBounce);
    EXPECT_FLOAT_EQ(sprite.ApplyEasing(0, 1, 1), 1);
}

// A window hands its ease type to the tween engine by name: each name must select the tween engine's
// curve that the sprite itself uses.
TEST_F(DisplayObjectContainerTest, EaseTypeNamesSelectTheSameCurveInTheTweenEngine) {
    auto& sprite = display.Make<Sprite>("sprite");
    EXPECT_EQ(Sprite::EaseTypeName(Sprite::EaseType::none), "none");
    // The numbers are cast straight to the enum, so its values have to run without gaps up to
    // kEaseTypeCount. A new ease type within that count is covered here without a change to the
    // test.
    for (int member = 1; member < Sprite::kEaseTypeCount; ++member) {
        const auto type = static_cast<Sprite::EaseType>(member);
        const std::optional<easing::EaseType> parsed = easing::ParseEaseType(Sprite::EaseTypeName(type));
        // The parse result is dereferenced below, so an unknown name has to end the test at this
        // point.
        ASSERT_TRUE(parsed) << member;
        sprite.setEasetype(type);
        // The functions themselves are compared, not values taken from them, so two curves that
        // merely agree at a few points would not pass.
        EXPECT_EQ(easing::GetEasingFunction(*parsed), sprite.GetEasingFunction())
            << Sprite::EaseTypeName(type);
    }
}

}  // namespace
