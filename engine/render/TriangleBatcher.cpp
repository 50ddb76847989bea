/*
 * Converts the frame's world-space items to window pixels and packs them into shared vertex and
 * index lists, cut into batches. Build sets the clip for an item, the Add methods set texture and
 * blend through Use, and Open then decides whether the geometry joins the last batch or starts
 * another. Since batches are compared with the last one alone, drawing order is kept. Clip,
 * texture and blend are members that must be set before any geometry is added, because a batch
 * copies them when it begins.
 */
#include "engine/render/TriangleBatcher.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/PictureStore.h"
#include "engine/render/TextureLookup.h"

namespace engine {

// World units to window pixels for the frame's camera.
struct TriangleBatcher::Mapping {
    Rect view;      // world rectangle shown
    Rect viewport;  // window pixels, y down

    // Turns y over: view.top() lands on viewport.y, the upper edge. With a view 10 units wide in a
    // viewport of 1000 pixels, a point 2 units right of view.x lands 200 pixels in. The view's
    // width and height are divisors and must not be zero.
    Vec2 ToPixels(Vec2 world) const {
        return {viewport.x + (world.x - view.x) / view.width * viewport.width,
                viewport.y + (view.top() - world.y) / view.height * viewport.height};
    }
    // Takes 0 to 1 across the viewport with y up, so (0, 1) is its top-left corner.
    Vec2 ViewportToPixels(Vec2 unit) const {
        return {viewport.x + unit.x * viewport.width, viewport.y + (1 - unit.y) * viewport.height};
    }
};

namespace {

// Clamped before the cast, since a value above 255 would wrap round in eight bits. 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

void ToRgba(Color c, std::uint8_t (&rgba)[4]) {
    rgba[0] = Channel(c.r);
    rgba[1] = Channel(c.g);
    rgba[2] = Channel(c.b);
    rgba[3] = Channel(c.a);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

Color TriangleBatcher::PlaceholderColor(const std::string& name, Color tint) {
    // Three bytes of the hash give the channels. A byte adds 0 to 0.5, so each channel of the base
    // lies between 0.35 and 0.85, neither black nor white before the tint. std::hash promises
    // equal results within one run of the program, not between runs.
    const std::size_t hash = std::hash<std::string>{}(name);
    const Color base{0.35f + static_cast<float>(hash & 0xFF) / 510.0f,
                     0.35f + static_cast<float>((hash >> 8) & 0xFF) / 510.0f,
                     0.35f + static_cast<float>((hash >> 16) & 0xFF) / 510.0f, 1};
    return base * tint;
}

void TriangleBatcher::Build(const FrameOutput& frame, TextureLookup& textures) {
    // Cleared before the camera check, so a frame without a camera leaves no batches of the
    // previous one behind.
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    if (!frame.camera) {
        return;
    }
    const Mapping map{frame.camera->view, frame.camera->viewport};
    texture_ = 0;
    blend_ = BlendMode::Alpha;
    for (const DrawItem& item : frame.items) {
        // Set for every item, also one without a mask, or the clip of the item before it would
        // carry over.
        SetClip(item.clip, map);
        if (const auto* sprite = std::get_if<SpriteDraw>(&item.shape)) {
            AddSprite(*sprite, map, textures, frame.pictures);
        } else {
            // A shape that is no SpriteDraw has to be a LineDraw; std::get throws on anything
            // else.
            AddLine(std::get<LineDraw>(item.shape), map, textures);
        }
    }
    // Drops the last item's mask: the immediate primitives are held by the viewport alone. They
    // come after the items and so lie on top.
    SetClip(std::nullopt, map);
    for (const ImmediatePrimitive& primitive : frame.immediate) {
        AddImmediate(primitive, map);
    }
}

void TriangleBatcher::SetClip(const std::optional<Rect>& clip, const Mapping& map) {
    // The viewport is the outer limit, so a mask reaching beyond it cannot widen the clip.
    Rect pixels = map.viewport;
    if (clip) {
        // World y runs up and pixel y down, so the clip's top edge gives the smaller pixel y and
        // the height comes out positive.
        const Vec2 topLeft = map.ToPixels({clip->x, clip->top()});
        const Vec2 bottomRight = map.ToPixels({clip->right(), clip->y});
        pixels =
            pixels.Intersect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
    }
    clip_ = {static_cast<int>(std::floor(pixels.x)), static_cast<int>(std::floor(pixels.y)),
             static_cast<int>(std::ceil(pixels.width)), static_cast<int>(std::ceil(pixels.height))};
}

// Only notes the state. No batch begins until geometry is added, so a change that is undone before
// then costs nothing.
void TriangleBatcher::Use(TextureHandle texture, bool additive) {
    texture_ = texture;
    blend_ = additive ? BlendMode::Additive : BlendMode::Alpha;
}

// The caller must append exactly vertexCount vertices and raise the batch's counts itself. The
// reference points into batches_ and holds until the next batch begins.
TriangleBatch& TriangleBatcher::Open(std::size_t vertexCount) {
    if (!batches_.empty()) {
        TriangleBatch& last = batches_.back();
        // A copy batch never takes triangles, whatever its state. At 65528 vertices a quad still
        // fits, giving 65532; at 65529 it starts a new batch.
        if (!last.copy && last.texture == texture_ && last.blend == blend_ && last.clip == clip_ &&
            last.vertexCount + vertexCount <= kMostVertices) {
            return last;
        }
    }
    return Begin();
}

TriangleBatch& TriangleBatcher::Begin() {
    TriangleBatch& batch = batches_.emplace_back();
    batch.texture = texture_;
    batch.blend = blend_;
    batch.clip = clip_;
    // Taken from the current sizes, so a batch must begin before its first vertex and index are
    // appended.
    batch.firstVertex = vertices_.size();
    batch.firstIndex = indices_.size();
    return batch;
}

void TriangleBatcher::AddVertex(Vec2 position, Color color, Vec2 uv) {
    BatchVertex& vertex = vertices_.emplace_back();
    vertex.x = position.x;
    vertex.y = position.y;
    ToRgba(color, vertex.rgba);
    vertex.u = uv.x;
    vertex.v = uv.y;
}

// The corners must go round the quad, since both triangles share the diagonal from corner 0 to
// corner 2.
void TriangleBatcher::AddQuad(const Vec2 (&corners)[4], const Color (&colors)[4], const Vec2 (&uv)[4]) {
    TriangleBatch& batch = Open(4);
    // Indices are relative to the batch, so the base is read before the count grows: with 8
    // vertices present, the quad adds 8, 9, 10, 8, 10, 11.
    const auto base = static_cast<std::uint16_t>(batch.vertexCount);
    for (int i = 0; i < 4; ++i) {
        AddVertex(corners[i], colors[i], uv[i]);
    }
    for (int index : {0, 1, 2, 0, 2, 3}) {
        indices_.push_back(static_cast<std::uint16_t>(base + index));
    }
    batch.vertexCount += 4;
    batch.indexCount += 6;
}

void TriangleBatcher::AddTriangle(const Vec2 (&corners)[3], const Color (&colors)[3]) {
    TriangleBatch& batch = Open(3);
    const auto base = static_cast<std::uint16_t>(batch.vertexCount);
    for (int i = 0; i < 3; ++i) {
        // Callers select texture 0 before adding triangles, so the UV carries nothing.
        AddVertex(corners[i], colors[i], {0, 0});
        indices_.push_back(static_cast<std::uint16_t>(base + i));
    }
    batch.vertexCount += 3;
    batch.indexCount += 3;
}

void TriangleBatcher::AddSprite(const SpriteDraw& sprite, const Mapping& map, TextureLookup& textures,
                                const PictureStore* pictures) {
    // Pictures of the store and atlas regions fail differently: a picture not found is skipped,
    // while a missing region goes on as a quad in its placeholder colour with texture 0.
    const bool picture = sprite.atlas == PictureStore::kAtlas;
    const TextureRegion* region = picture ? textures.FindPicture(sprite.region.str(), pictures)
                                          : textures.Find(sprite.atlas, sprite.region);
    if (picture && region == nullptr) {
        return;  // not made yet: nothing to draw
    }
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = map.ToPixels(sprite.corners[static_cast<std::size_t>(i)]);
    }
    const Color color =
        region != nullptr ? sprite.color : PlaceholderColor(sprite.region.str(), sprite.color);
    // Has to come before CopyUpright as well, because the copy's batch takes its texture and blend
    // from this state.
    Use(region != nullptr ? region->texture : 0, sprite.additive);
    if (copyUpright_ && region != nullptr && CopyUpright(sprite, *region, corners, color)) {
        return;
    }
    const Color colors[4] = {color, color, color, color};
    Vec2 uv[4] = {};
    if (region != nullptr) {
        // v runs upward from the region's bottom edge; texture rows run downward.
        auto at = [&](float u, float v) {
            // For a region at y 100, 50 high, in a texture 200 high, v = 1 gives 100 / 200 = 0.5
            // and v = 0 gives 150 / 200 = 0.75.
            return Vec2{(static_cast<float>(region->x) + u * static_cast<float>(region->width)) /
                            static_cast<float>(region->textureWidth),
                        (static_cast<float>(region->y) + (1 - v) * static_cast<float>(region->height)) /
                            static_cast<float>(region->textureHeight)};
        };
        // Same order as the corners: bottom-left, bottom-right, top-right, top-left.
        uv[0] = at(sprite.u0, sprite.v0);
        uv[1] = at(sprite.u1, sprite.v0);
        uv[2] = at(sprite.u1, sprite.v1);
        uv[3] = at(sprite.u0, sprite.v1);
    }
    AddQuad(corners, colors, uv);
}

// Returns false before anything is added, so that AddSprite can go on to draw the same sprite as a
// quad.
bool TriangleBatcher::CopyUpright(const SpriteDraw& sprite, const TextureRegion& region,
                                  const Vec2 (&corners)[4], Color color) {
    // Bottom-left, bottom-right, top-right, top-left: upright when the sides run along the axes.
    constexpr float kSlack = 0.01f;
    // The slack is in pixels and absorbs rounding from the mapping. A quarter turn does not pass,
    // as its bottom edge then runs vertically; mirrored sprites do pass.
    const bool upright =
        std::abs(corners[0].y - corners[1].y) < kSlack && std::abs(corners[2].y - corners[3].y) < kSlack &&
        std::abs(corners[0].x - corners[3].x) < kSlack && std::abs(corners[1].x - corners[2].x) < kSlack;
    if (!upright) {
        return false;
    }
    SpriteCopy copy;
    // A mirrored sprite has its corners the other way round, so the smaller coordinate is taken
    // here and the mirroring goes into the flip flags.
    copy.left = std::min(corners[0].x, corners[1].x);
    copy.top = std::min(corners[0].y, corners[3].y);
    copy.width = std::abs(corners[1].x - corners[0].x);
    copy.height = std::abs(corners[0].y - corners[3].y);
    const auto width = static_cast<float>(region.width);
    const auto height = static_cast<float>(region.height);
    // With u from 0.25 to 0.5 in a region 128 wide at x 64, the source starts at 64 + 32 = 96 and
    // is 32 wide. For y the larger v counts, because it lies nearer the region's top row.
    copy.sourceX = region.x + static_cast<int>(std::lround(std::min(sprite.u0, sprite.u1) * width));
    copy.sourceY = region.y + static_cast<int>(std::lround((1 - std::max(sprite.v0, sprite.v1)) * height));
    copy.sourceWidth = static_cast<int>(std::lround(std::abs(sprite.u1 - sprite.u0) * width));
    copy.sourceHeight = static_cast<int>(std::lround(std::abs(sprite.v1 - sprite.v0) * height));
    // Mirrored corners and reversed UVs cancel each other, so the copy is flipped when exactly one
    // of them holds. Pixel y runs down, so a top corner with the larger y means upside down.
    copy.flipHorizontal = (corners[1].x < corners[0].x) != (sprite.u1 < sprite.u0);
    copy.flipVertical = (corners[3].y > corners[0].y) != (sprite.v1 < sprite.v0);
    ToRgba(color, copy.tint);
    // Begin rather than Open: a batch holds at most one copy, even when the state has not changed.
    Begin().copy = copy;
    return true;
}

// Measures the whole line first, so that width, colour and texture can follow the distance along
// it and not the number of points. Fewer than two points draw nothing.
void TriangleBatcher::AddLine(const LineDraw& line, const Mapping& map, TextureLookup& textures) {
    float total = 0;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        total += std::hypot(line.points[i].x - line.points[i - 1].x, line.points[i].y - line.points[i - 1].y);
    }
    const TextureRegion* region = line.texture.empty() ? nullptr : textures.FindAnywhere(line.texture);
    Use(region != nullptr ? region->texture : 0, line.additive);
    float walked = 0;
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        const Vec2 a = line.points[i - 1];
        const Vec2 b = line.points[i];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // Repeated points have no direction, and the normal would divide by zero.
        if (length <= 0) {
            continue;
        }
        // Segments 3 and 1 long cover t 0 to 0.75 and 0.75 to 1. Each segment starts at the t
        // where the last one ended, so widths and colours run on without a jump.
        const float t0 = total > 0 ? walked / total : 0;
        walked += length;
        const float t1 = total > 0 ? walked / total : 1;
        const Vec2 normal{-(b.y - a.y) / length, (b.x - a.x) / length};
        // Half the width, as it is laid off to both sides: from width 4 to 2, t = 0.75 gives 0.5 *
        // 2.5 = 1.25.
        const float w0 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t0);
        const float w1 = 0.5f * (line.startWidth + (line.endWidth - line.startWidth) * t1);
        // Offset in world units before the mapping, so a line's thickness on the screen follows
        // the camera's view.
        const Vec2 world[4] = {a + normal * w0, b + normal * w1, b - normal * w1, a - normal * w0};
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = map.ToPixels(world[k]);
        }
        const Color c0 = Mix(line.startColor, line.endColor, t0);
        const Color c1 = Mix(line.startColor, line.endColor, t1);
        const Color colors[4] = {c0, c1, c1, c0};
        Vec2 uv[4] = {};
        if (region != nullptr) {
            const auto textureWidth = static_cast<float>(region->textureWidth);
            const auto textureHeight = static_cast<float>(region->textureHeight);
            const float left = static_cast<float>(region->x) / textureWidth;
            const float right = static_cast<float>(region->x + region->width) / textureWidth;
            const float top = static_cast<float>(region->y) / textureHeight;
            const float bottom = static_cast<float>(region->y + region->height) / textureHeight;
            // The region is stretched once over the whole line, with its top edge on the normal's
            // side.
            uv[0] = {left + (right - left) * t0, top};
            uv[1] = {left + (right - left) * t1, top};
            uv[2] = {left + (right - left) * t1, bottom};
            uv[3] = {left + (right - left) * t0, bottom};
        }
        AddQuad(corners, colors, uv);
    }
}

// Immediate geometry is plain coloured and alpha blended. Vertices left over at the end that do
// not complete a shape are ignored.
void TriangleBatcher::AddImmediate(const ImmediatePrimitive& primitive, const Mapping& map) {
    Use(0, false);
    const auto& vertices = primitive.vertices;
    auto pixel = [&](const ImmediatePrimitive::Vertex& v) {
        // Depth is dropped; just x and y are mapped, from world or viewport units.
        return primitive.space == ImmediatePrimitive::Space::World ? map.ToPixels(v.position.xy())
                                                                   : map.ViewportToPixels(v.position.xy());
    };
    const Vec2 noUv[4] = {};
    // Lines are drawn two pixels wide, so that they read on high-density screens too.
    auto segment = [&](const ImmediatePrimitive::Vertex& from, const ImmediatePrimitive::Vertex& to) {
        const Vec2 a = pixel(from);
        const Vec2 b = pixel(to);
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= 0) {
            return;
        }
        // Worked out after the mapping, so the unit normal is one pixel long and the width does
        // not change with the view.
        const Vec2 normal{-(b.y - a.y) / length, (b.x - a.x) / length};
        const Vec2 corners[4] = {a + normal, b + normal, b - normal, a - normal};
        const Color colors[4] = {from.color, to.color, to.color, from.color};
        AddQuad(corners, colors, noUv);
    };
    switch (primitive.mode) {
        case ImmediatePrimitive::Mode::Lines:
            // Pairs stand apart: four vertices give two segments, where a strip gives three.
            for (std::size_t i = 1; i < vertices.size(); i += 2) {
                segment(vertices[i - 1], vertices[i]);
            }
            break;
        case ImmediatePrimitive::Mode::LineStrip:
            for (std::size_t i = 1; i < vertices.size(); ++i) {
                segment(vertices[i - 1], vertices[i]);
            }
            break;
        case ImmediatePrimitive::Mode::Quads:
            // Counts by the last corner of a group, so seven vertices draw one quad.
            for (std::size_t i = 3; i < vertices.size(); i += 4) {
                const Vec2 corners[4] = {pixel(vertices[i - 3]), pixel(vertices[i - 2]),
                                         pixel(vertices[i - 1]), pixel(vertices[i])};
                const Color colors[4] = {vertices[i - 3].color, vertices[i - 2].color, vertices[i - 1].color,
                                         vertices[i].color};
                AddQuad(corners, colors, noUv);
            }
            break;
        case ImmediatePrimitive::Mode::Triangles:
            for (std::size_t i = 2; i < vertices.size(); i += 3) {
                const Vec2 corners[3] = {pixel(vertices[i - 2]), pixel(vertices[i - 1]), pixel(vertices[i])};
                const Color colors[3] = {vertices[i - 2].color, vertices[i - 1].color, vertices[i].color};
                AddTriangle(corners, colors);
            }
            break;
    }
}

}  // namespace engine
