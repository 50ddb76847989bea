#pragma once

#include <optional>

#include "engine/render/Rect.h"

namespace engine {

// What a renderer needs to know about where it is drawn from while the frame's list is built.
struct DrawContext {
    int layer = 0;
    int sequence = 0;
    std::optional<Rect> clip;
};

}  // namespace engine
