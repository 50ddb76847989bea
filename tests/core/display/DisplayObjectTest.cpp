// Display objects: the enter-frame tick, the stored and written-through values, visibility, colour,
// the stage found through the root chain, and the logged odd states.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/events/Event.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DisplayWorld.h"

namespace {

using coretest::DisplayWorld;
using coretest::EventLog;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Events::Event;

// Records the engine time of each tick it hears.
class TickRecorder : public engine::Object {
  public:
    explicit TickRecorder(engine::Scene& scene) : scene_(scene) {}
    void Tick() { times.push_back(scene_.time()); }
    // The handler is bound to this recorder, so the recorder has to live as long as it is
    // registered. A fresh handler() from the same recorder is enough to remove the one added
    // earlier.
    Norvane::Core::Events::EventHandlerFunction handler() {
        return Norvane::Core::Events::EventHandlerFunction::Of<&TickRecorder::Tick>(*this);
    }
    std::vector<float> times;

  private:
    engine::Scene& scene_;
};

class DisplayObjectTest : public ::testing::Test {
  protected:
    DisplayWorld display;
    DisplayObject& object = display.Make<DisplayObject>("object");
    // The recorder keeps a reference to the scene, so it is declared after the display: built
    // later and destroyed sooner.
    TickRecorder ticks{display.world.scene};
};

TEST_F(DisplayObjectTest, TickComesOnTheSecondFrameThenEveryFrame) {
    object.addEventListener(Event::ENTER_FRAME, ticks.handler());
    EXPECT_TRUE(object.isFrameRunning());
    display.world.Frames(1);
    // The first frame brings no tick, and the five after it bring one each. The other tests count
    // the same way: three frames give two ticks, two frames give one.
    EXPECT_TRUE(ticks.times.empty());
    display.world.Frames(5);
    EXPECT_EQ(ticks.times.size(), 5u);
}

TEST_F(DisplayObjectTest, SlowTickIsMeasuredFromTheLastTick) {
    object.setFramerate(10);
    EXPECT_FLOAT_EQ(object.framespeed(), 0.1f);
    object.addEventListener(Event::ENTER_FRAME, ticks.handler());
    display.world.Frames(30);
    // Thirty frames of 1/30 s make one second. A 0.1 s interval takes three frames, or four when
    // rounding makes a tick late, and even with four there is room for six ticks.
    ASSERT_GE(ticks.times.size(), 6u);
    const float frame = 1.0f / 30;
    for (std::size_t i = 1; i < ticks.times.size(); ++i) {
        const float gap = ticks.times[i] - ticks.times[i - 1];
        // The next interval starts at the tick that really happened, so a late tick is not
        // followed by a shorter gap. The small tolerance only absorbs float rounding.
        EXPECT_GE(gap, 0.1f - 1e-5f);
        EXPECT_LE(gap, 0.1f + frame + 1e-5f);  // at most one frame late, never made up
    }
}

TEST_F(DisplayObjectTest, OneEnterFrameSlotAndRemovalStopsTheTick) {
    TickRecorder second{display.world.scene};
    object.addEventListener(Event::ENTER_FRAME, ticks.handler());
    // The slot is taken, so the second handler is dropped silently: it hears nothing, and the log
    // stays empty to the end of the test.
    object.addEventListener(Event::ENTER_FRAME, second.handler());
    display.world.Frames(3);
    EXPECT_EQ(ticks.times.size(), 2u);
    EXPECT_TRUE(second.times.empty());
    object.removeEventListener(Event::ENTER_FRAME, ticks.handler());
    EXPECT_FALSE(object.isFrameRunning());
    display.world.Frames(3);
    EXPECT_EQ(ticks.times.size(), 2u);
    EXPECT_TRUE(display.world.log.Texts().empty());
}

TEST_F(DisplayObjectTest, TickStopsWhileTheNodeIsInactive) {
    object.addEventListener(Event::ENTER_FRAME, ticks.handler());
    display.world.Frames(2);
    object.setEnable(false);
    display.world.Frames(3);
    EXPECT_EQ(ticks.times.size(), 1u);
}

TEST_F(DisplayObjectTest, FramerateOfTheSameValueKeepsADirectSpeed) {
    object.setFramespeed(0.5f);
    // The object already has the rate 50, so the call changes nothing. Were the interval worked
    // out again, it would be 1 / 50 = 0.02 and the directly set 0.5 would be lost.
    object.setFramerate(50);
    EXPECT_FLOAT_EQ(object.framespeed(), 0.5f);
}

TEST_F(DisplayObjectTest, ScaleWritesLeaveTheOtherStoredAxis) {
    object.setScale(2);
    EXPECT_EQ(object.node().localScale(), (engine::Vec3{2, 2, 2}));
    // setScale wrote 2 to the node but left the stored single axes at 1. Writing x rebuilds the
    // node's scale from those stored values, which is why y and z fall back from 2 to 1.
    object.setScaleX(3);
    EXPECT_EQ(object.node().localScale(), (engine::Vec3{3, 1, 1}));
    // With unequal axes scale() answers with x and logs the mismatch, so merely reading it can add
    // a log line.
    EXPECT_FLOAT_EQ(object.scale(), 3);
    EXPECT_EQ(display.world.log.Texts(),
              std::vector<std::string>{"error========transform.localScale.x!=transform.localScale.y"});
}

TEST_F(DisplayObjectTest, SizeNeedsASourceSize) {
    // Without a source size there is nothing to scale against: reading the width gives 0, setting
    // the height leaves the scale alone, and both are logged. With a source width of 50, a width
    // of 100 becomes the scale 100 / 50 = 2.
    EXPECT_EQ(object.width(), 0);
    object.setHeight(10);
    EXPECT_EQ(object.node().localScale().y, 1);
    EXPECT_EQ(display.world.log.Texts(), (std::vector<std::string>{"error========not set mc source width",
                                                                   "error========not set mc source height"}));
    object.SetSourceWidth(50);
    object.setWidth(100);
    EXPECT_FLOAT_EQ(object.scaleX(), 2);
    EXPECT_FLOAT_EQ(object.width(), 100);
}

TEST_F(DisplayObjectTest, RotationIsClockwiseAndNanIsRefused) {
    object.setRotation(30);
    EXPECT_FLOAT_EQ(object.node().rotation(), -30);
    // A NaN is logged and dropped, so the node keeps the -30 from the earlier call.
    object.setRotation(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(object.node().rotation(), -30);
    EXPECT_EQ(display.world.log.Texts(), std::vector<std::string>{"is Nan============NaN"});
}

TEST_F(DisplayObjectTest, VisibleSwitchesNodeAndColliderOnlyOnChange) {
    DisplayWorld::AddCollider(object.node(), 10);
    auto* collider = object.node().GetComponent<engine::BoxCollider>();
    object.setVisible(false);
    EXPECT_FALSE(object.node().activeSelf());
    EXPECT_FALSE(collider->enabled());
    object.setVisible(true);
    EXPECT_TRUE(object.node().activeSelf());
    EXPECT_TRUE(collider->enabled());
    // The collider is switched off behind the object's back. The object already counts as visible,
    // so the next setVisible(true) is no change and does not turn the collider on again.
    collider->setEnabled(false);
    object.setVisible(true);
    EXPECT_FALSE(object.colliderEnable());
}

TEST_F(DisplayObjectTest, AlphaResetsTintOverTheSubtree) {
    auto& renderer = object.node().AddComponent<engine::SpriteRenderer>();
    // The two renderers carry different colour properties, _TintColor and _Color, so the test
    // shows that setAlpha writes to whichever one a material has.
    renderer.material().AddProperty("_TintColor");
    engine::Node& child = display.world.scene.CreateNode("child", &object.node());
    auto& childRenderer = child.AddComponent<engine::SpriteRenderer>();
    childRenderer.material().AddProperty("_Color");
    object.setColor({1, 0, 0, 1});
    EXPECT_EQ(renderer.material().GetColor("_TintColor"), (engine::Color{1, 0, 0, 1}));
    // Alpha is written as white with the new alpha, so the red set before is lost. To keep a tint,
    // the colour has to be set after the alpha.
    object.setAlpha(0.5f);
    EXPECT_EQ(renderer.material().GetColor("_TintColor"), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(childRenderer.material().GetColor("_Color"), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(object.alpha(), 0.5f);
}

TEST_F(DisplayObjectTest, PositionsConvertByParent) {
    display.stage.addChild(&object);
    object.SetFlashPostion(240, 400);
    // On the stage, 240, 400 is the centre of the portrait screen and so the world origin.
    EXPECT_EQ(object.node().position(), (engine::Vec3{0, 0, 0}));
    object.setX(340);
    EXPECT_FLOAT_EQ(object.worldX(), 340);
    EXPECT_FLOAT_EQ(object.worldY(), 400);

    auto& holder = display.Make<DisplayObjectContainer>("holder");
    auto& inner = display.Make<DisplayObject>("inner");
    holder.addChild(&inner);
    inner.SetFlashPostion(10, 20);
    // A plain container brings no shift to the centre: the values are only divided by 100, and y
    // changes sign.
    EXPECT_NEAR(inner.node().localPosition().x, 0.1f, 1e-6);
    EXPECT_NEAR(inner.node().localPosition().y, -0.2f, 1e-6);

    Norvane::Core::Utils::Point p(1, 2);
    // The point is rewritten in place. With the object at 340, 400 it becomes 1 + 340 = 341 and 2
    // + 400 = 402, and the way back restores the 2.
    object.localToGlobal(p);
    EXPECT_FLOAT_EQ(p.x(), 341);
    object.globalToLocal(p);
    EXPECT_FLOAT_EQ(p.y(), 2);
}

TEST_F(DisplayObjectTest, PointerPositionInDesignUnits) {
    display.stage.addChild(&object);
    object.SetFlashPostion(100, 100);
    display.world.Move(150, 300);
    display.world.Frames(1);
    EXPECT_NEAR(object.worldMouseX(), 150, 1e-3);
    EXPECT_NEAR(object.worldMouseY(), 300, 1e-3);
    // The local pointer position is the one on the stage less the object's place: 150 - 100 = 50
    // and 300 - 100 = 200.
    EXPECT_NEAR(object.mouseX(), 50, 1e-3);
    EXPECT_NEAR(object.mouseY(), 200, 1e-3);
}

TEST_F(DisplayObjectTest, StageIsFoundUpTheRootChain) {
    auto& page = display.Make<coretest::TestPage>("page");
    page.setRoot(&page);  // pages are their own root
    object.SetRoot(&page);
    // The null answer is not kept: once the page gets its stage, the object finds it through its
    // root without another SetRoot.
    EXPECT_EQ(object.stage(), nullptr);
    page.setStage(&display.stage);
    EXPECT_EQ(object.stage(), &display.stage);
    auto& later = display.Make<DisplayObject>("later");
    later.SetRoot(&page);  // takes the root's stage at once
    // The later object holds the stage it took on SetRoot, so clearing the page's stage does not
    // reach it.
    page.setStage(nullptr);
    EXPECT_EQ(later.stage(), &display.stage);
}

TEST_F(DisplayObjectTest, HitTestUsesTheOwnCollider) {
    display.stage.addChild(&object);
    object.SetFlashPostion(100, 100);
    // Without a collider nothing is hit, even at the object's exact position. With one, the point
    // 5 units off on both axes is inside and the point 30 units to the right is outside.
    EXPECT_FALSE(object.hitTest({100, 100}));
    DisplayWorld::AddCollider(object.node(), 20);
    EXPECT_TRUE(object.hitTest({105, 95}));
    EXPECT_FALSE(object.hitTest({130, 100}));
}

TEST_F(DisplayObjectTest, DisposeRemovesAndReportsOnce) {
    EventLog heard;
    heard.who = "o";
    object.addEventListener(Event::REMOVED, heard.handler());
    object.addEventListener(Event::REMOVED_FROM_STAGE, heard.handler());
    display.stage.addChild(&object);
    object.Dispose();
    // The second call must neither report again nor touch the stage's list, so the two expected
    // lines come from the first call alone.
    object.Dispose();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"o:removedFromStage", "o:removed"}));
    EXPECT_EQ(display.stage.numChildren(), 0);
    EXPECT_TRUE(object.deleted());
    // Dispose marks the object as deleted, but its node lives until the next frame runs. The Ref
    // is taken in that gap and turns empty once the node is gone, so the object must not be used
    // after that frame.
    const engine::Ref<engine::Node> node(&object.node());
    display.world.Frames(1);
    EXPECT_FALSE(node);
}

TEST_F(DisplayObjectTest, DestroyingTheNodeDisposesTheObject) {
    display.stage.addChild(&object);
    // Here the destruction starts from the node instead of from Dispose, and the object still has
    // to leave its parent's list. The check asks the stage, because the object goes with its node.
    object.node().Destroy();
    display.world.Frames(1);
    EXPECT_EQ(display.stage.numChildren(), 0);
}

}  // namespace
