// The jagged link line: its points along a board path, its width on screens of several widths, its
// quads, and its drawing from the post-render hook.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "config/GameConfig.h"
#include "core/display/ScreenAdaptation.h"
#include "core/utils/Arrays.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameOutput.h"
#include "game/LineEffect.h"
#include "pages/PageInterface.h"
#include "pages/RunState.h"
#include "tests/support/DisplayWorld.h"

namespace {

using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Utils::Arrays;
using Primitive = engine::ImmediatePrimitive;

// Builds the path as an array of two-element arrays, one {x, y} pair for each cell; no cells give
// an empty path.
std::shared_ptr<Arrays> PathOf(const std::vector<std::array<int, 2>>& cells) {
    Arrays::List list;
    for (const auto& [x, y] : cells) {
        list.emplace_back(Arrays::Make({x, y}));
    }
    return Arrays::Make(list);
}

// Gives a cell's centre in design units, with y growing downward; cell (1, 1) comes out at (44,
// 146).
Vec Centre(int gx, int gy) {
    return Vec(static_cast<float>(GameConfig::mapX + GameConfig::tileWidth * gx),
               static_cast<float>(GameConfig::mapY + GameConfig::tileHeigh * gy));
}

class LineEffectTest : public ::testing::Test {
  protected:
    void SetUp() override { RunState::Reset(); }

    // The quads or lines drawn by one line's RenderLines, as the immediate drawing collected them.
    const Primitive& Rendered(LineEffect& line) {
        // The count before and after proves that one call adds one primitive. The result refers
        // into the current frame's list, so read it before drawing again or running a frame.
        const std::size_t before = scene().frame().immediate.size();
        line.RenderLines();
        const auto& immediate = scene().frame().immediate;
        EXPECT_EQ(immediate.size(), before + 1);
        return immediate.back();
    }

    engine::Scene& scene() { return display.world.scene; }
    engine::Camera& camera() { return *scene().mainCamera(); }

    coretest::DisplayWorld display;
};

struct PathCase {
    std::vector<std::array<int, 2>> cells;
    std::size_t points;
};

// A path of n cells gives 5 * (n - 1) + 2 points: two cells 7, three 12, four 17. Only the two
// ends are exact; the centres of the cells between them are not points of their own.
TEST_F(LineEffectTest, JaggedPointsLieAlongThePathWithTheEndsExact) {
    const std::vector<PathCase> cases = {
        {{{1, 1}, {2, 1}}, 7},
        {{{1, 1}, {2, 1}, {3, 1}}, 12},
        {{{0, 3}, {0, 4}, {1, 4}, {1, 5}}, 17},
    };
    for (const PathCase& c : cases) {
        LineEffect line(scene(), PathOf(c.cells));
        line.reset();
        ASSERT_EQ(line.pts.size(), c.points) << c.cells.size() << " cells";
        const Vec first = Centre(c.cells.front()[0], c.cells.front()[1]);
        const Vec last = Centre(c.cells.back()[0], c.cells.back()[1]);
        EXPECT_EQ(line.pts.front().x, first.x);
        EXPECT_EQ(line.pts.front().y, first.y);
        EXPECT_EQ(line.pts.back().x, last.x);
        EXPECT_EQ(line.pts.back().y, last.y);
        // Five points between each two cells, each within 5 units of its sixth of the way.
        bool offTheLine = false;
        for (std::size_t k = 1; k < c.cells.size(); ++k) {
            const Vec p = Centre(c.cells[k - 1][0], c.cells[k - 1][1]);
            const Vec q = Centre(c.cells[k][0], c.cells[k][1]);
            for (int j = 1; j <= 5; ++j) {
                // Index 0 is the exact start, so the first stretch fills 1 to 5 and the second
                // begins at 6.
                const Vec& point = line.pts[1 + (k - 1) * 5 + static_cast<std::size_t>(j - 1)];
                const float sx = p.x + (q.x - p.x) * static_cast<float>(j) / 6;
                const float sy = p.y + (q.y - p.y) * static_cast<float>(j) / 6;
                EXPECT_LE(std::abs(point.x - sx), 5.0f);
                EXPECT_LE(std::abs(point.y - sy), 5.0f);
                // One moved point is enough. Without this check a perfectly straight line would
                // pass the tolerance above.
                offTheLine = offTheLine || point.x != sx || point.y != sy;
            }
        }
        EXPECT_TRUE(offTheLine);
    }
}

TEST_F(LineEffectTest, JitterComesFromTheCosmeticStreamAndChangesEveryReset) {
    LineEffect line(scene(), PathOf({{1, 1}, {2, 1}, {2, 2}}));
    engine::Random::Shared().Seed(5);
    // Remembers the first draw of the shared stream and seeds it again. If a reset took even one
    // number from that stream, the later draw would differ and cosmetic jitter would shift the
    // draws of everything else that uses it.
    const int expectedRuleDraw = engine::Random::Shared().Range(0, 1000000);
    engine::Random::Shared().Seed(5);
    engine::Random::Cosmetic().Seed(9);
    line.reset();
    const std::vector<Vec> once = line.pts;
    line.reset();
    EXPECT_NE(line.pts[1].x, once[1].x);
    EXPECT_EQ(engine::Random::Shared().Range(0, 1000000), expectedRuleDraw);
    // The same cosmetic seed must bring back the same points, so the jitter depends on nothing but
    // that stream.
    engine::Random::Cosmetic().Seed(9);
    line.reset();
    for (std::size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(line.pts[i].x, once[i].x);
        EXPECT_EQ(line.pts[i].y, once[i].y);
    }
}

struct WidthCase {
    int screenWidth;
    int screenHeight;
    float cameraAspect;  // 0: the screen's own
    float lineWidth;
};

// The width is 2 up to 320 pixels, 3 up to 800 and 4 above, and the pairs 320/321 and 800/801 hold
// those limits in place. With an aspect set, the camera's own width counts: 800 * 0.6 = 480 gives
// 3, although the window is 1400 wide.
TEST_F(LineEffectTest, WidthFollowsTheViewportsPixelWidth) {
    const std::vector<WidthCase> cases = {
        {320, 480, 0, 2},
        {321, 535, 0, 3},
        {720, 1280, 0, 3},
        {800, 1333, 0, 3},
        {801, 1335, 0, 4},
        {1080, 1920, 0, 4},
        // A wide window shows more world beside the kept area, which stays 480 pixels wide in 1400.
        {1400, 800, 0.6f, 3},
        // A kept area 922 pixels wide in a window 2048 x 1536.
        {2048, 1536, 0.6f, 4},
        // A kept area 320 pixels wide in a window 1400 x 1280.
        {1400, 1280, 0.25f, 2},
    };
    for (const WidthCase& c : cases) {
        scene().SetScreenSize(c.screenWidth, c.screenHeight);
        if (c.cameraAspect > 0) {
            camera().setAspect(c.cameraAspect);
        } else {
            // The cases share one camera, so a case without an aspect of its own drops whatever
            // was set before it.
            camera().ResetAspect();
        }
        LineEffect line(scene(), PathOf({{1, 1}, {2, 1}}));
        line.reset();
        EXPECT_EQ(line.lineWidth, c.lineWidth) << c.screenWidth << "x" << c.screenHeight;
    }
}

TEST_F(LineEffectTest, QuadsAreAsWideAsTheLineOnAScreenOf720Pixels) {
    scene().SetScreenSize(720, 1280);
    // A near plane other than the default shows that the line reads it from the camera; the quads
    // lie 0.00001 beyond it so that they are not clipped.
    camera().setNearClipPlane(0.5f);
    LineEffect line(scene(), PathOf({{1, 1}, {2, 1}, {2, 2}}));
    line.reset();
    ASSERT_EQ(line.lineWidth, 3);
    const Primitive& quads = Rendered(line);
    EXPECT_EQ(quads.mode, Primitive::Mode::Quads);
    EXPECT_EQ(quads.space, Primitive::Space::World);
    ASSERT_EQ(quads.vertices.size(), 4 * (line.pts.size() - 1));
    EXPECT_FLOAT_EQ(line.nearClip, 0.50001f);
    // Each side is offset by 3 * 2.5 / 720, about 0.0104 world units, and the doubled value is the
    // full width of the quad.
    const float width = 3 * 2.5f / 720 * 2;
    for (std::size_t q = 0; q < quads.vertices.size(); q += 4) {
        const engine::Vec3 a = line.GetPoint(static_cast<int>(q / 4));
        const engine::Vec3 b = line.GetPoint(static_cast<int>(q / 4 + 1));
        const auto& v = quads.vertices;
        // A - offset, A + offset, B + offset, B - offset, the offset square to the segment.
        EXPECT_NEAR((v[q].position.x + v[q + 1].position.x) / 2, a.x, 1e-6);
        EXPECT_NEAR((v[q].position.y + v[q + 1].position.y) / 2, a.y, 1e-6);
        EXPECT_NEAR((v[q + 2].position.x + v[q + 3].position.x) / 2, b.x, 1e-6);
        EXPECT_NEAR((v[q + 2].position.y + v[q + 3].position.y) / 2, b.y, 1e-6);
        const float ox = v[q + 1].position.x - v[q].position.x;
        const float oy = v[q + 1].position.y - v[q].position.y;
        EXPECT_NEAR(std::hypot(ox, oy), width, 1e-6);
        // A zero dot product means the offset is square to the segment. The next check wants the
        // same offset at the far end, which keeps the quad's sides parallel and uncrossed.
        EXPECT_NEAR(ox * (b.x - a.x) + oy * (b.y - a.y), 0, 1e-7);
        EXPECT_NEAR(v[q + 2].position.x - v[q + 3].position.x, ox, 1e-6);
        EXPECT_EQ(v[q].position.z, line.nearClip);
        EXPECT_EQ(v[q].color, engine::Color::White());
    }
}

// The design area is 480 x 800 at 100 units to a world unit, with the world's origin in its middle
// and y turned upward: (44 - 240) / 100 = -1.96 and (400 - 146) / 100 = 2.54.
TEST_F(LineEffectTest, PointsConvertToWorldUnitsFromTheDesignArea) {
    LineEffect line(scene(), PathOf({{1, 1}, {2, 1}}));
    line.reset();
    // The centre of cell (1, 1) is the design point (44, 146).
    const engine::Vec3 first = line.GetPoint(0);
    EXPECT_FLOAT_EQ(first.x, -1.96f);
    EXPECT_FLOAT_EQ(first.y, 2.54f);
    EXPECT_FLOAT_EQ(first.z, 0.30001f);
}

TEST_F(LineEffectTest, HairlinesAreSegmentsAndAnEmptyLineDrawsNothing) {
    LineEffect line(scene(), PathOf({{1, 1}, {2, 1}}));
    line.reset();
    line.lineWidth = 1;
    line.color = {1, 0, 0, 0.5f};
    const Primitive& segments = Rendered(line);
    EXPECT_EQ(segments.mode, Primitive::Mode::Lines);
    // Seven points make six segments of two vertices each; a segment repeats the end of the one
    // before it, hence the equal vertices 1 and 2.
    ASSERT_EQ(segments.vertices.size(), 12u);
    EXPECT_EQ(segments.vertices[1].position, segments.vertices[2].position);
    EXPECT_EQ(segments.vertices[0].color, line.color);
    line.Dispose();
    EXPECT_TRUE(line.pts.empty());
    line.RenderLines();
    LineEffect noPath(scene(), PathOf({}));
    noPath.reset();
    EXPECT_TRUE(noPath.pts.empty());
    noPath.RenderLines();
    // No frame has run since the first drawing, so the list still holds that one primitive, and
    // neither the disposed line nor the pathless one has added to it.
    EXPECT_EQ(scene().frame().immediate.size(), 1u);
}

// A page drawing three layers of one link, as the game page does during the link flash.
class LinkPage : public PageInterface {
  public:
    // Resetting before every drawing gives each line new jitter each time the hook runs, which
    // makes the link flicker.
    void GLdraw() override {
        for (LineEffect& line : lines) {
            line.reset();
            line.RenderLines();
        }
    }
    std::vector<LineEffect> lines;
};

TEST_F(LineEffectTest, LinesAreDrawnAfterTheCameraOnlyWhileDrawingIsOn) {
    camera().node().AddComponent<ScreenAdaptation>();
    auto& page = display.Make<LinkPage>("MainPage");
    const auto path = PathOf({{1, 1}, {1, 2}, {2, 2}});
    page.lines.assign(3, LineEffect(scene(), path));
    // The component on the camera draws through these static members: curPage names the page whose
    // GLdraw runs, and canDraw switches the drawing on and off.
    ScreenAdaptation::curPage = &page;
    display.world.Frames(1);
    EXPECT_TRUE(scene().frame().immediate.empty());
    ScreenAdaptation::canDraw = true;
    display.world.Frames(1);
    const auto& drawn = scene().frame().immediate;
    ASSERT_EQ(drawn.size(), 3u);
    for (const Primitive& layer : drawn) {
        EXPECT_EQ(layer.material, "line_draw");
        // Three cells give 12 points, so 11 quads of four vertices.
        EXPECT_EQ(layer.vertices.size(), 4u * 11);
    }
    // Each layer has its own jitter.
    EXPECT_NE(drawn[0].vertices[4].position.x, drawn[1].vertices[4].position.x);
    ScreenAdaptation::canDraw = false;
    display.world.Frames(1);
    EXPECT_TRUE(scene().frame().immediate.empty());
}

}  // namespace
