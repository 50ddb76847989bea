#include "engine/render/ViewFill.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void ViewFill::Fit() {
    auto* sprite = node().GetComponent<SpriteRenderer>();
    const Camera* camera = scene().mainCamera();
    if (sprite == nullptr || camera == nullptr) {
        return;
    }
    const Rect view = camera->WorldView();
    const Vec2 size{view.width + 2 * overlap_, view.height + 2 * overlap_};
    const float usableWidth = artSize_.x - 2 * edgeInset_;
    const float usableHeight = artSize_.y - 2 * edgeInset_;
    if (view.width <= 0 || view.height <= 0 || usableWidth <= 0 || usableHeight <= 0) {
        return;
    }
    // The smallest even scale at which the picture reaches past the view on every side.
    const float scale = std::max({1.0f, (size.x + 2 * std::abs(artCentre_.x)) / usableWidth,
                                  (size.y + 2 * std::abs(artCentre_.y)) / usableHeight});
    const float pictureWidth = artSize_.x * scale;
    const float pictureHeight = artSize_.y * scale;
    const Vec2 shown{size.x / pictureWidth, size.y / pictureHeight};
    // Where the view's centre, the node, lies in the picture's [0, 1] coordinates, v upward.
    const Vec2 centre{0.5f - artCentre_.x / pictureWidth, 0.5f - artCentre_.y / pictureHeight};
    sprite->setSize(size);
    Material& material = sprite->material();
    material.setMainTextureOffset({centre.x - shown.x * 0.5f, centre.y - shown.y * 0.5f});
    material.setMainTextureScale(shown);
}

}  // namespace engine
