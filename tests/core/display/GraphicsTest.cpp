// Line drawing: the plain polyline, circles, the two line types, sorting, group segments and their
// pool, the sprite's drawing made on first read, and disposal of everything drawn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LineTemplates.h"
#include "core/display/Graphics.h"
#include "core/display/GraphicsLine.h"
#include "core/display/Sprite.h"
#include "engine/render/SortingLayers.h"
#include "tests/support/DisplayWorld.h"

namespace {

using coretest::DisplayWorld;
using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::Graphics;
using Norvane::Core::Display::GraphicsLine;
using Norvane::Core::Display::Sprite;
using LineType = DisplayObject::GraphicsLineType;

// Draws through a sprite's Graphics and then reads back the engine line renderers, so the checks
// are on points, widths, colours and nodes and not on pixels. In plain mode the points go into one
// polyline; in group mode a point after the start becomes a GraphicsLine child with its own
// renderer, and clear() moves those children into a pool for reuse. Design points have their
// origin at the top left, with y down and 100 units to one engine unit, so (240, 400) lands on the
// engine's origin. The last two tests drive a GraphicsLine without a Graphics around it.
constexpr engine::Color kRed{1, 0, 0, 1};

// x and y get a tolerance because they come out of the scaling from design units or out of sine
// and cosine; z is compared to within float rounding.
void ExpectPoint(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Members are built in declaration order before the constructor body runs: the world, then the
// sprite, then the drawing, whose initializer needs both. Moving `drawing` above `sprite` would
// use an unbound reference.
class GraphicsTest : public ::testing::Test {
  protected:
    GraphicsTest() { display.stage.addChild(&sprite); }

    Graphics& DrawingOf(Sprite& s) {
        // The template has to be in place before graphics() is read, since a sprite without one
        // returns null and the dereference below would fail.
        s._graphics_link = content::LineTemplates::graphics();
        return *s.graphics();
    }

    // The two ends of every drawn segment, in drawing order.
    std::vector<std::vector<engine::Vec3>> Segments() const {
        // The positions are copied, so a result taken before clear() still holds the old points.
        std::vector<std::vector<engine::Vec3>> ends;
        for (const engine::Ref<GraphicsLine>& line : drawing.drawnLines()) {
            ends.push_back(line->renderer()->positions());
        }
        return ends;
    }

    DisplayWorld display;
    Sprite& sprite = display.Make<Sprite>("sprite");
    Graphics& drawing = DrawingOf(sprite);
};

TEST_F(GraphicsTest, TheSpriteMakesItsDrawingOnceAsAChild) {
    // The fixture has already read graphics() once; this second read must return the same object,
    // and the child count of 1 below shows that it added nothing.
    EXPECT_EQ(sprite.graphics(), &drawing);
    EXPECT_EQ(drawing.parent(), &sprite);
    EXPECT_EQ(drawing.node().parent(), &sprite.node());
    EXPECT_EQ(sprite.numChildren(), 1);

    auto& bare = display.Make<Sprite>("bare");
    EXPECT_EQ(bare.graphics(), nullptr);
    EXPECT_TRUE(display.world.log.Contains("Sprite \"bare\" has no drawing template"));
}

// Worked example: (0, 0) becomes ((0 - 240) / 100, (400 - 0) / 100) = (-2.4, 4), and (480, 800)
// becomes (2.4, -4). The 0.05 width is what lineStyle uses when no width is passed.
TEST_F(GraphicsTest, PlainModeDrawsOnePolylineInDesignUnits) {
    drawing.lineStyle(kRed, LineType::graphicsbitmapLine);
    drawing.lineTo(0, 0);
    drawing.lineTo(480, 800);
    engine::LineRenderer* line = drawing.renderer();
    ASSERT_NE(line, nullptr);
    // The bitmap line is a clone of the textured template, on a child node, in local space.
    EXPECT_EQ(line->node().parent(), &drawing.node());
    EXPECT_EQ(line->texture(), "glow");
    EXPECT_FALSE(line->useWorldSpace());
    ASSERT_EQ(line->positionCount(), 2);
    ExpectPoint(line->positions()[0], {-2.4f, 4, -1});
    ExpectPoint(line->positions()[1], {2.4f, -4, -1});
    EXPECT_FLOAT_EQ(line->startWidth(), 0.05f);
    EXPECT_FLOAT_EQ(line->endWidth(), 0.05f);
    EXPECT_EQ(line->startColor(), kRed);
    EXPECT_EQ(line->endColor(), kRed);
    // The count is of points, not of segments: two lineTo calls give 2.
    EXPECT_EQ(drawing.lineCountOf(), 2);
}

TEST_F(GraphicsTest, EngineAxesPointsAreTakenAsTheyAre) {
    // The third argument skips the conversion from design units, though z is still set to -1. No
    // lineStyle call comes first, so lineTo makes the renderer by itself.
    drawing.lineTo(0.5f, -0.25f, true);
    ExpectPoint(drawing.renderer()->positions()[0], {0.5f, -0.25f, -1});
}

TEST_F(GraphicsTest, AColourLineIsARendererOnTheDrawingsNodeWithAnAdditiveMaterial) {
    drawing.lineStyle({0, 1, 0, 1}, LineType::graphicscolorLine, 0.1f, 0.5f);
    engine::LineRenderer* line = drawing.renderer();
    ASSERT_NE(line, nullptr);
    // Unlike the bitmap line, which lives on a child node, the colour line puts its renderer on
    // the drawing's own node.
    EXPECT_EQ(&line->node(), &drawing.node());
    ASSERT_EQ(line->materials().size(), 1u);
    EXPECT_EQ(line->materials()[0].shader(), "Mobile/Particles/Additive");
    EXPECT_TRUE(line->materials()[0].additive());
    // The colour passed in is opaque; the alpha of 0.5 comes from lineStyle's fourth argument.
    EXPECT_EQ(line->startColor(), (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_FLOAT_EQ(line->startWidth(), 0.1f);
}

TEST_F(GraphicsTest, SortingAppliesOnlyWithALayerName) {
    display.world.scene.sortingLayers().Set({"Default", "Lines"});
    drawing.lineStyle(kRed, LineType::graphicsbitmapLine, 0.05f, 1, "Lines", 7);
    EXPECT_EQ(drawing.renderer()->sortingLayerName(), "Lines");
    EXPECT_EQ(drawing.renderer()->sortingOrder(), 7);

    // A second drawing is needed because the first already carries layer "Lines" and order 7.
    Graphics& unsorted = DrawingOf(display.Make<Sprite>("other"));
    unsorted.LineSort("", 7);
    // LineSort ran before there was a renderer. This call makes it, so the checks below see
    // whatever sorting was kept for it.
    unsorted.lineTo(0, 0);
    EXPECT_EQ(unsorted.renderer()->sortingLayerName(), "Default");
    EXPECT_EQ(unsorted.renderer()->sortingOrder(), 0);
}

// The points are 0.1 radians apart, from 0 to 6.2, which makes 63; the 64th repeats the first to
// close the ring. Index 16 is therefore at angle 1.6, and a radius of 100 design units is 1 engine
// unit.
TEST_F(GraphicsTest, ACircleIs63PointsAndAClosingPoint) {
    drawing.drawCircle(240, 400, 100);
    const auto& points = drawing.renderer()->positions();
    ASSERT_EQ(points.size(), 64u);
    ExpectPoint(points.front(), {1, 0, -1});
    ExpectPoint(points.back(), {1, 0, -1});
    ExpectPoint(points[16], {std::cos(1.6f), std::sin(1.6f), -1});
    // A second circle continues the same polyline.
    drawing.drawCircle(0, 0, 0.5f, true);
    // 64 points of the first circle plus 64 of the second.
    EXPECT_EQ(drawing.renderer()->positionCount(), 128);
}

TEST_F(GraphicsTest, ClearInPlainModeKeepsTheRendererAndItsStyle) {
    drawing.lineStyle(kRed, LineType::graphicsbitmapLine, 0.3f);
    drawing.lineTo(0, 0);
    drawing.lineTo(10, 10);
    engine::LineRenderer* line = drawing.renderer();
    drawing.clear();
    // The pointer taken before clear() must still be the drawing's renderer; that is why the width
    // and colour set earlier hold for the next points without another lineStyle call.
    EXPECT_EQ(drawing.renderer(), line);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(drawing.lineCountOf(), 0);
    drawing.lineTo(240, 400);
    ASSERT_EQ(line->positionCount(), 1);
    ExpectPoint(line->positions()[0], {0, 0, -1});
    EXPECT_FLOAT_EQ(line->startWidth(), 0.3f);
    EXPECT_EQ(line->startColor(), kRed);
}

TEST_F(GraphicsTest, GroupModeDrawsSegmentsAndReusesTheLastPooledOne) {
    // Group mode is switched on before styling because in plain mode lineStyle already creates the
    // polyline renderer.
    drawing.setGroupGraphics(true);
    drawing.lineStyle(kRed, LineType::graphicsbitmapLine, 0.04f);
    EXPECT_EQ(drawing.renderer(), nullptr);  // group mode has no polyline
    drawing.lineTo(240, 400);
    drawing.lineTo(340, 400);
    drawing.lineTo(340, 300);
    const auto segments = Segments();
    // Three points give two segments, as the first only sets the start. Each segment begins where
    // the one before it ended: (0, 0) to (1, 0), then (1, 0) to (1, 1).
    ASSERT_EQ(segments.size(), 2u);
    ExpectPoint(segments[0][0], {0, 0, -1});
    ExpectPoint(segments[0][1], {1, 0, -1});
    ExpectPoint(segments[1][0], {1, 0, -1});
    ExpectPoint(segments[1][1], {1, 1, -1});
    EXPECT_EQ(drawing.numChildren(), 2);
    // Kept as a raw pointer to recognise the same object after it has gone through the pool.
    GraphicsLine* second = drawing.drawnLines()[1].get();
    EXPECT_FLOAT_EQ(second->renderer()->startWidth(), 0.04f);

    drawing.clear();
    EXPECT_TRUE(drawing.drawnLines().empty());
    ASSERT_EQ(drawing.pooledLines().size(), 2u);
    EXPECT_EQ(second->renderer()->positionCount(), 0);

    // After a clear the first point only sets the start again.
    drawing.lineTo(0, 0);
    drawing.lineTo(480, 0);
    ASSERT_EQ(drawing.drawnLines().size(), 1u);
    // clear() pools the segments in drawing order, so the second one is on top and comes back
    // first.
    EXPECT_EQ(drawing.drawnLines()[0].get(), second);
    EXPECT_EQ(drawing.pooledLines().size(), 1u);
    // Pooled segments stay children of the drawing, and reuse adds no child, so the count is still
    // 2.
    EXPECT_EQ(drawing.numChildren(), 2);
    ExpectPoint(Segments()[0][0], {-2.4f, 4, -1});
    ExpectPoint(Segments()[0][1], {2.4f, 4, -1});
}

// One red segment waits in the pool when the style changes to blue. The three points need two
// segments: the first is the pooled one, still red and textured, and only the second is made new
// and takes the blue style.
TEST_F(GraphicsTest, APooledSegmentKeepsTheStyleItWasMadeWith) {
    drawing.setGroupGraphics(true);
    drawing.lineStyle(kRed, LineType::graphicsbitmapLine, 0.04f);
    drawing.lineTo(0, 0);
    drawing.lineTo(10, 0);
    drawing.clear();
    drawing.lineStyle({0, 0, 1, 1}, LineType::graphicscolorLine, 0.2f);
    drawing.lineTo(0, 0);
    drawing.lineTo(10, 0);
    drawing.lineTo(20, 0);
    const auto& lines = drawing.drawnLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->renderer()->startColor(), kRed);
    EXPECT_EQ(lines[0]->renderer()->texture(), "glow");
    EXPECT_EQ(lines[1]->renderer()->startColor(), (engine::Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(lines[1]->renderer()->startWidth(), 0.2f);
    EXPECT_EQ(&lines[1]->renderer()->node(), &lines[1]->node());
    // A segment's colour material uses a different shader name from the plain polyline's
    // "Mobile/Particles/Additive".
    EXPECT_EQ(lines[1]->renderer()->materials()[0].shader(), "Particles/Additive");
}

TEST_F(GraphicsTest, AGroupCircleMakesASegmentForEveryPointAfterTheStart) {
    drawing.setGroupGraphics(true);
    // On a fresh drawing the circle's first point is only the start: 63 segments.
    drawing.drawCircle(240, 400, 100);
    ASSERT_EQ(drawing.drawnLines().size(), 63u);
    ExpectPoint(Segments()[0][0], {1, 0, -1});
    ExpectPoint(Segments()[62][1], {1, 0, -1});
    // With a start already set the first segment runs from it: 64 segments.
    drawing.clear();
    drawing.lineTo(240, 400);
    drawing.drawCircle(240, 400, 100);
    // The start is the circle's centre, so segment 0 runs from the centre to the rim and the other
    // 63 go round it.
    ASSERT_EQ(drawing.drawnLines().size(), 64u);
    ExpectPoint(Segments()[0][0], {0, 0, -1});
    ExpectPoint(Segments()[0][1], {1, 0, -1});
    ExpectPoint(Segments()[63][1], {1, 0, -1});
}

TEST_F(GraphicsTest, ThePoolGivesBackTheLastAddedOnce) {
    drawing.setGroupGraphics(true);
    GraphicsLine* a = drawing.DrawGraphicsLine();
    GraphicsLine* b = drawing.DrawGraphicsLine();
    drawing.AddGraphicsLineToPool(a);
    drawing.AddGraphicsLineToPool(b);
    // Adding `a` again neither stores it twice nor moves it to the top: `b` still comes out first,
    // then `a`, then null for an empty pool.
    drawing.AddGraphicsLineToPool(a);
    EXPECT_EQ(drawing.GetGraphicsLineFromPool(), b);
    EXPECT_EQ(drawing.GetGraphicsLineFromPool(), a);
    EXPECT_EQ(drawing.GetGraphicsLineFromPool(), nullptr);
}

TEST_F(GraphicsTest, WithoutTemplatesNothingIsDrawnAndTheLackIsLogged) {
    // Made directly and not through DrawingOf, so it has neither the line template nor the segment
    // template.
    auto& bare = display.Make<Graphics>("bare");
    bare.lineTo(0, 0);
    EXPECT_EQ(bare.renderer(), nullptr);
    EXPECT_TRUE(display.world.log.Contains("line drawing: node \"bare\" has no line template"));
    bare.setGroupGraphics(true);
    bare.lineTo(0, 0);
    // Two points are needed here, because the first only sets the start and it takes the second to
    // call for a segment.
    bare.lineTo(10, 0);
    EXPECT_TRUE(bare.drawnLines().empty());
    EXPECT_TRUE(display.world.log.Contains("line drawing: node \"bare\" has no segment template"));
}

TEST_F(GraphicsTest, DisposingTheSpriteDisposesTheDrawingAndEverySegment) {
    drawing.setGroupGraphics(true);
    drawing.lineTo(0, 0);
    drawing.lineTo(10, 0);
    drawing.lineTo(20, 0);
    drawing.clear();
    drawing.lineTo(0, 0);
    drawing.lineTo(10, 0);  // one segment drawn, one pooled
    // The references are copied out first, since the drawing's own lists cannot be read once it is
    // disposed. They turn false when their objects are gone, which is checked after one more
    // frame.
    std::vector<engine::Ref<GraphicsLine>> segments{drawing.drawnLines()[0], drawing.pooledLines()[0]};
    const engine::Ref<Graphics> drawingRef(&drawing);
    sprite.Dispose();
    display.world.Frames(1);
    EXPECT_FALSE(drawingRef);
    EXPECT_FALSE(segments[0]);
    EXPECT_FALSE(segments[1]);
}

TEST_F(GraphicsTest, ADestroyedDrawingNodeDisposesTheDrawingOnce) {
    drawing.setGroupGraphics(true);
    drawing.lineTo(0, 0);
    drawing.lineTo(10, 0);
    const engine::Ref<GraphicsLine> segment = drawing.drawnLines()[0];
    // Here the engine node is destroyed instead of calling Dispose(). The later checks go through
    // `segment` and `sprite` and leave `drawing` alone, as its node no longer exists.
    drawing.node().Destroy();
    display.world.Frames(1);
    EXPECT_FALSE(segment);
    EXPECT_EQ(sprite.numChildren(), 0);
    // The next read makes a fresh drawing.
    ASSERT_NE(sprite.graphics(), nullptr);
    EXPECT_EQ(sprite.numChildren(), 1);
}

TEST(GraphicsLineTest, AnUnstyledSegmentIsWhiteAndThin) {
    DisplayWorld display;
    auto& line = content::LineTemplates::graphicsLine().Instantiate(display.world.scene);
    // DrawLine takes engine coordinates, z included, and makes a renderer even though no style was
    // set. The default width is 0.02, not the 0.05 of a Graphics polyline.
    line.DrawLine({0, 0, -1}, {1, 1, -1});
    ASSERT_NE(line.renderer(), nullptr);
    EXPECT_EQ(line.renderer()->positionCount(), 2);
    EXPECT_EQ(line.renderer()->startColor(), engine::Color::White());
    EXPECT_FLOAT_EQ(line.renderer()->startWidth(), 0.02f);
    line.clear();
    EXPECT_EQ(line.renderer()->positionCount(), 0);
}

TEST(GraphicsLineTest, StylingRestylesTheSameRenderer) {
    DisplayWorld display;
    auto& line = content::LineTemplates::graphicsLine().Instantiate(display.world.scene);
    line.lineStyle({1, 0, 0, 0.5f}, LineType::graphicscolorLine);
    engine::LineRenderer* renderer = line.renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(&renderer->node(), &line.node());
    EXPECT_FLOAT_EQ(renderer->startWidth(), 0.02f);
    line.lineStyle({0, 1, 0, 1}, LineType::graphicsbitmapLine, 0.3f);
    // The second call asks for the other line type, yet the renderer made by the first call is
    // kept and only its colour and width change.
    EXPECT_EQ(line.renderer(), renderer);
    EXPECT_EQ(renderer->endColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(renderer->endWidth(), 0.3f);
}

}  // namespace
