#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/InternedName.h"
#include "engine/base/Vec2.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws a region of an atlas as a quad of `size` world units around the node, placed by `pivot`
// (0,0 bottom-left to 1,1 top-right). The first material's main texture offset and scale pick the
// part of the region that is drawn, which is how sprite sheets step through their frames.
class SpriteRenderer final : public Renderer {
  public:
    SpriteRenderer() = default;
    SpriteRenderer(std::string_view atlas, std::string_view region, Vec2 size)
        : atlas_(atlas), region_(region), size_(size) {}

    const std::string& atlas() const { return atlas_.str(); }
    const std::string& region() const { return region_.str(); }
    void setSprite(std::string_view atlas, std::string_view region) {
        atlas_ = InternedName(atlas);
        region_ = InternedName(region);
    }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) {
        size_ = size;
        placedAt_ = 0;
    }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 pivot) {
        pivot_ = pivot;
        placedAt_ = 0;
    }
    // The renderer's own colour, multiplied with the material's.
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }

    void Collect(FrameOutput& frame, const DrawContext& context) const override;

  private:
    // The quad's world corners and their extent, worked out again only when the node's world map, the
    // size or the pivot has changed.
    struct Placement {
        std::array<Vec2, 4> corners;
        WorldExtent extent;
    };
    const Placement& Place() const {
        const Node& owner = node();
        owner.LocalToWorld();  // brings the world version up to date
        return placedAt_ == owner.worldVersion() ? placement_ : PlaceAgain();
    }
    const Placement& PlaceAgain() const;

    InternedName atlas_;
    InternedName region_;
    Vec2 size_{1, 1};
    Vec2 pivot_{0.5f, 0.5f};
    Color color_ = Color::White();
    bool flipX_ = false;
    mutable Placement placement_{};
    mutable std::uint64_t placedAt_ = 0;  // the node's world version placement_ is of; 0: none
};

}  // namespace engine
