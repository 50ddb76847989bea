#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/InternedName.h"
#include "engine/base/Vec3.h"
#include "engine/render/Rect.h"

namespace engine {

class PictureStore;

// A sprite quad: a region of an atlas drawn on four world-space corners.
struct SpriteDraw {
    InternedName atlas;
    InternedName region;
    // Corners in world units: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> corners;
    // The sampled part of the region, in the region's own [0, 1] coordinates, v running upward from the
    // region's bottom edge: (u0, v0) to (u1, v1).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color;
    bool additive = false;
};

// A polyline with widths and colours interpolated from its first to its last point.
struct LineDraw {
    std::vector<Vec2> points;  // world units
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    InternedName texture;  // atlas region name drawn along the line; empty for plain colour
    bool additive = false;
};

// One sorted item of the frame's draw list.
struct DrawItem {
    int layer = 0;
    int order = 0;
    int sequence = 0;          // tree order: later nodes draw on top within a layer and order
    InternedName nodeName;     // the name of the node that drew it
    std::optional<Rect> clip;  // world-space clip of the masks above the node
    std::variant<SpriteDraw, LineDraw> shape;
};

// A primitive drawn in immediate mode after the camera has drawn.
struct ImmediatePrimitive {
    enum class Mode { Lines, LineStrip, Quads, Triangles };
    enum class Space { World, Viewport };  // Viewport: 0 to 1 across the camera's view
    Mode mode = Mode::Lines;
    Space space = Space::World;
    std::string material;
    struct Vertex {
        Vec3 position;
        Color color;
    };
    std::vector<Vertex> vertices;
};

// What the camera sees this frame.
struct CameraView {
    Vec3 position;
    float orthographicSize = 4;
    float aspect = 0.6f;
    Color background{0, 0, 0, 1};
    Rect viewport;  // in screen pixels, y down from the top-left corner of the window
    Rect view;      // the world rectangle drawn into the viewport
};

// Everything one frame draws, in drawing order, for a backend to present. The draw list keeps its
// storage from frame to frame, and so do the immediate primitives' vertex lists.
class FrameOutput {
  public:
    void Clear();
    // An empty vertex list for a new immediate primitive: one of a cleared frame's, its capacity kept.
    std::vector<ImmediatePrimitive::Vertex> TakeVertexStorage();

    std::optional<CameraView> camera;
    std::vector<DrawItem> items;
    // The pictures that sprites of the picture atlas name; the scene's, set with each frame.
    const PictureStore* pictures = nullptr;
    std::vector<ImmediatePrimitive> immediate;

    // The sprite items in drawing order (tests and tools read these).
    std::vector<const DrawItem*> Sprites() const;
    const DrawItem* FindByNode(std::string_view nodeName) const;

  private:
    std::vector<std::vector<ImmediatePrimitive::Vertex>> spareVertices_;
};

}  // namespace engine
