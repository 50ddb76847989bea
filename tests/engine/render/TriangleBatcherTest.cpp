/*
 * Feeds hand-built frames to the triangle batcher and checks the pixels, texture coordinates,
 * clips and batches it makes of them. A fake lookup with one region and a camera at ten pixels a
 * unit keep the expected numbers easy to work out by hand. Build has to run before the batches,
 * vertices and indices are read. A batch refers to its share of the common vertex and index arrays
 * by a first position and a count.
 */
#include "engine/render/TriangleBatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "engine/render/FrameOutput.h"
#include "engine/render/PictureStore.h"
#include "engine/render/TextureLookup.h"

namespace {

using engine::BatchVertex;
using engine::DrawItem;
using engine::FrameOutput;
using engine::InternedName;
using engine::SpriteDraw;
using engine::TextureRegion;
using engine::TriangleBatch;
using engine::TriangleBatcher;
using engine::Vec2;

// Must not be 0, which is the texture these tests expect on plain coloured quads.
constexpr engine::TextureHandle kTiles = 7;

// One atlas "tiles" holding one region "cat": 30 x 40 pixels at (10, 20) of a 100 x 200 texture.
class OneRegion : public engine::TextureLookup {
  public:
    // Both names have to match. Another region of "tiles" gives null, which is how the placeholder
    // test gets its missing region.
    const TextureRegion* Find(InternedName atlas, InternedName region) override {
        return atlas == InternedName("tiles") && region == InternedName("cat") ? &cat_ : nullptr;
    }
    const TextureRegion* FindAnywhere(InternedName region) override {
        return region == InternedName("cat") ? &cat_ : nullptr;
    }
    const TextureRegion* FindPicture(const std::string&, const engine::PictureStore*) override {
        return nullptr;
    }

  private:
    TextureRegion cat_{kTiles, 10, 20, 30, 40, 100, 200};
};

// A camera showing world (0, 0) to (10, 10) on a 100 x 100 pixel window: 10 pixels a unit, y flipped.
FrameOutput Frame() {
    FrameOutput frame;
    engine::CameraView camera;
    camera.view = {0, 0, 10, 10};
    camera.viewport = {0, 0, 100, 100};
    frame.camera = camera;
    return frame;
}

// The quad is 2 x 3 world units with its corners in order from the bottom left: right, up, then
// left. The halved green makes the tint visible in the vertex colours.
DrawItem Sprite(const char* atlas, const char* region, std::optional<engine::Rect> clip = std::nullopt) {
    SpriteDraw sprite;
    sprite.atlas = InternedName(atlas);
    sprite.region = InternedName(region);
    sprite.corners = {Vec2{1, 1}, Vec2{3, 1}, Vec2{3, 4}, Vec2{1, 4}};
    sprite.color = {1, 0.5f, 1, 1};
    DrawItem item;
    item.clip = clip;
    item.shape = sprite;
    return item;
}

void ExpectVertex(const BatchVertex& vertex, float x, float y, float u, float v) {
    EXPECT_FLOAT_EQ(vertex.x, x);
    EXPECT_FLOAT_EQ(vertex.y, y);
    EXPECT_FLOAT_EQ(vertex.u, u);
    EXPECT_FLOAT_EQ(vertex.v, v);
}

TEST(TriangleBatcherTest, SpriteOfARegionGivesPixelCornersAndTheRegionsUvs) {
    FrameOutput frame = Frame();
    frame.items.push_back(Sprite("tiles", "cat"));
    OneRegion textures;
    TriangleBatcher batcher;
    batcher.Build(frame, textures);

    ASSERT_EQ(batcher.batches().size(), 1u);
    const TriangleBatch& batch = batcher.batches()[0];
    EXPECT_EQ(batch.texture, kTiles);
    EXPECT_EQ(batch.blend, engine::BlendMode::Alpha);
    EXPECT_EQ(batch.clip, (engine::PixelClip{0, 0, 100, 100}));
    ASSERT_EQ(batch.vertexCount, 4u);
    ASSERT_EQ(batch.indexCount, 6u);
    // World (1, 1) becomes pixel x 10 and, flipped, y 100 - 10 = 90. The region spans u 10/100 to
    // 40/100 and v 20/200 to 60/200, so the bottom corners take v 0.3 and the top ones 0.1.
    const auto& v = batcher.vertices();
    // v = 0 is the region's bottom edge, its last texture row.
    ExpectVertex(v[0], 10, 90, 0.1f, 0.3f);
    ExpectVertex(v[1], 30, 90, 0.4f, 0.3f);
    ExpectVertex(v[2], 30, 60, 0.4f, 0.1f);
    ExpectVertex(v[3], 10, 60, 0.1f, 0.1f);
    EXPECT_EQ(v[0].rgba[0], 255);
    // 0.5 * 255 is 127.5, rounded up rather than cut off.
    EXPECT_EQ(v[0].rgba[1], 128);
}

TEST(TriangleBatcherTest, MissingRegionIsAPlainQuadOfItsPlaceholderColour) {
    FrameOutput frame = Frame();
    frame.items.push_back(Sprite("tiles", "dog"));
    // The two misses differ: an unknown region of an atlas still gives a quad on texture 0, while
    // an unknown name under the store's atlas adds neither batch nor vertices.
    frame.items.push_back(Sprite(engine::PictureStore::kAtlas, "not-made"));  // not drawn at all
    OneRegion textures;
    TriangleBatcher batcher;
    batcher.Build(frame, textures);

    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0].texture, 0u);
    ASSERT_EQ(batcher.vertices().size(), 4u);
    const engine::Color expected = TriangleBatcher::PlaceholderColor("dog", {1, 0.5f, 1, 1});
    const BatchVertex& corner = batcher.vertices()[0];
    // Colours are stored as whole bytes, so each may lie up to half a step from the exact value.
    EXPECT_NEAR(corner.rgba[0], expected.r * 255, 0.5f);
    EXPECT_NEAR(corner.rgba[1], expected.g * 255, 0.5f);
    EXPECT_NEAR(corner.rgba[2], expected.b * 255, 0.5f);
    EXPECT_LT(corner.rgba[1], 128);  // the tint darkens the stand-in too
}

TEST(TriangleBatcherTest, ItemsShareABatchOnlyUnderTheSameClip) {
    FrameOutput frame = Frame();
    const engine::Rect mask{2.5f, 2.5f, 5, 5};
    frame.items.push_back(Sprite("tiles", "cat"));
    frame.items.push_back(Sprite("tiles", "cat", mask));
    frame.items.push_back(Sprite("tiles", "cat", mask));
    OneRegion textures;
    TriangleBatcher batcher;
    batcher.Build(frame, textures);

    ASSERT_EQ(batcher.batches().size(), 2u);
    const TriangleBatch& clipped = batcher.batches()[1];
    // The mask covers world 2.5 to 7.5, which is pixels 25 to 75 both across and, after the flip,
    // down.
    EXPECT_EQ(clipped.clip, (engine::PixelClip{25, 25, 50, 50}));
    EXPECT_EQ(clipped.firstVertex, 4u);
    // The two masked sprites share one batch of 2 x 4 vertices. It starts after the 4 vertices and
    // 6 indices of the unmasked sprite, whose different clip keeps it apart.
    EXPECT_EQ(clipped.vertexCount, 8u);
    EXPECT_EQ(clipped.firstIndex, 6u);
    // Indices count from the batch's first vertex.
    EXPECT_EQ(batcher.indices()[clipped.firstIndex + 6], 4u);
}

TEST(TriangleBatcherTest, ImmediateLinesAreTwoPixelsWideOverTheWholeView) {
    FrameOutput frame = Frame();
    // The clipped sprite comes first to show that its clip does not carry over to the line.
    frame.items.push_back(Sprite("tiles", "cat", engine::Rect{2, 2, 4, 4}));
    engine::ImmediatePrimitive line;
    line.space = engine::ImmediatePrimitive::Space::Viewport;
    // Viewport coordinates run from 0 to 1, so a height of 0.5 is pixel 50, and the line's two
    // pixels reach from 49 to 51. Each end keeps its own colour, red on the left and blue on the
    // right.
    line.vertices = {{{0, 0.5f, 0}, {1, 0, 0, 1}}, {{1, 0.5f, 0}, {0, 0, 1, 1}}};
    frame.immediate.push_back(line);
    OneRegion textures;
    TriangleBatcher batcher;
    batcher.Build(frame, textures);

    ASSERT_EQ(batcher.batches().size(), 2u);
    const TriangleBatch& batch = batcher.batches()[1];
    EXPECT_EQ(batch.texture, 0u);
    EXPECT_EQ(batch.clip, (engine::PixelClip{0, 0, 100, 100}));
    const BatchVertex* v = batcher.vertices().data() + batch.firstVertex;
    ExpectVertex(v[0], 0, 51, 0, 0);
    ExpectVertex(v[1], 100, 51, 0, 0);
    ExpectVertex(v[2], 100, 49, 0, 0);
    ExpectVertex(v[3], 0, 49, 0, 0);
    EXPECT_EQ(v[0].rgba[0], 255);
    EXPECT_EQ(v[1].rgba[2], 255);
}

TEST(TriangleBatcherTest, UprightSpritesBecomeCopiesWhenAskedAndTurnedOnesStayTriangles) {
    FrameOutput frame = Frame();
    frame.items.push_back(Sprite("tiles", "cat"));
    DrawItem turned = Sprite("tiles", "cat");
    // A diamond: none of its sides is level or upright, so it cannot be expressed as a rectangle
    // copied to a rectangle.
    std::get<SpriteDraw>(turned.shape).corners = {Vec2{2, 1}, Vec2{3, 2}, Vec2{2, 3}, Vec2{1, 2}};
    frame.items.push_back(turned);
    OneRegion textures;
    // The flag asks for copies; the other tests leave it out and get triangles for upright sprites
    // too.
    TriangleBatcher batcher(true);
    batcher.Build(frame, textures);

    // Texture and clip are the same for both sprites, yet a copy and a run of triangles cannot
    // share a batch.
    ASSERT_EQ(batcher.batches().size(), 2u);
    ASSERT_TRUE(batcher.batches()[0].copy.has_value());
    // The source is the region in texture pixels. The target starts at the top left, where world y
    // 4 becomes 100 - 40 = 60, and measures 2 x 3 units, or 20 x 30 pixels.
    const engine::SpriteCopy& copy = *batcher.batches()[0].copy;
    EXPECT_EQ(batcher.batches()[0].indexCount, 0u);
    EXPECT_EQ(copy.sourceX, 10);
    EXPECT_EQ(copy.sourceY, 20);
    EXPECT_EQ(copy.sourceWidth, 30);
    EXPECT_EQ(copy.sourceHeight, 40);
    EXPECT_FLOAT_EQ(copy.left, 10);
    EXPECT_FLOAT_EQ(copy.top, 60);
    EXPECT_FLOAT_EQ(copy.width, 20);
    EXPECT_FLOAT_EQ(copy.height, 30);
    EXPECT_FALSE(copy.flipHorizontal);
    EXPECT_FALSE(copy.flipVertical);
    EXPECT_FALSE(batcher.batches()[1].copy.has_value());
    EXPECT_EQ(batcher.batches()[1].indexCount, 6u);
}

}  // namespace
