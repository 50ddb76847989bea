#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/Rect.h"
#include "engine/render/TextureRegion.h"

namespace engine {

class TextureLookup;

// A corner of a triangle in window pixels (y down), its colour and its place in the texture.
struct BatchVertex {
    float x = 0, y = 0;
    std::uint8_t rgba[4] = {};
    float u = 0, v = 0;
};

enum class BlendMode { Alpha, Additive };

// A clip rectangle in whole window pixels, y down from the top-left corner.
struct PixelClip {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelClip&) const = default;
};

// An upright sprite given as a rectangle copy rather than as triangles.
struct SpriteCopy {
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;  // texture pixels
    float left = 0, top = 0, width = 0, height = 0;                   // window pixels
    bool flipHorizontal = false;
    bool flipVertical = false;
    std::uint8_t tint[4] = {};
};

// Triangles that share a texture, a blend and a clip, drawn in one call; or one sprite copy.
struct TriangleBatch {
    TextureHandle texture = 0;  // 0: plain colour
    BlendMode blend = BlendMode::Alpha;
    PixelClip clip;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;  // the batch's indices count from its first vertex
    std::size_t indexCount = 0;
    std::optional<SpriteCopy> copy;
};

// Turns a frame's draw list into coloured, textured triangles in window pixels, batched in drawing
// order, for a backend to submit with its own API: sprites as quads with their region's UVs (a plain
// quad of a stable colour where the region is missing), lines as strips of quads with widths, colours
// and texture along their length, masks as clip rectangles and the immediate primitives on top.
class TriangleBatcher {
  public:
    // Most vertices of one batch: their indices stay within 16 bits.
    static constexpr std::size_t kMostVertices = 65536 - 4;

    // copyUprightSprites: textured sprites that stand upright on the screen become rectangle copies
    // (for a renderer that breaks large textured triangles along their diagonal).
    explicit TriangleBatcher(bool copyUprightSprites = false) : copyUpright_(copyUprightSprites) {}

    // Replaces the batches with the frame's; none without a camera.
    void Build(const FrameOutput& frame, TextureLookup& textures);

    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    const std::vector<TriangleBatch>& batches() const { return batches_; }

    // The stand-in colour of art that failed to load: stable per region name, so the layout stays
    // readable.
    static Color PlaceholderColor(const std::string& name, Color tint);

  private:
    struct Mapping;
    void AddSprite(const SpriteDraw& sprite, const Mapping& map, TextureLookup& textures,
                   const PictureStore* pictures);
    void AddLine(const LineDraw& line, const Mapping& map, TextureLookup& textures);
    void AddImmediate(const ImmediatePrimitive& primitive, const Mapping& map);
    void SetClip(const std::optional<Rect>& clip, const Mapping& map);
    void Use(TextureHandle texture, bool additive);
    // The batch the next vertices go to, begun anew when the state changed or it is full.
    TriangleBatch& Open(std::size_t vertexCount);
    // A new batch under the current state, with no vertices yet.
    TriangleBatch& Begin();
    void AddQuad(const Vec2 (&corners)[4], const Color (&colors)[4], const Vec2 (&uv)[4]);
    void AddTriangle(const Vec2 (&corners)[3], const Color (&colors)[3]);
    void AddVertex(Vec2 position, Color color, Vec2 uv);
    // A sprite that stands upright as one copy; false for any other.
    bool CopyUpright(const SpriteDraw& sprite, const TextureRegion& region, const Vec2 (&corners)[4],
                     Color color);

    bool copyUpright_;
    TextureHandle texture_ = 0;
    BlendMode blend_ = BlendMode::Alpha;
    PixelClip clip_;
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<TriangleBatch> batches_;
};

}  // namespace engine
