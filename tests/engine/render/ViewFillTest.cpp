#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/FrameOutput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ViewFill.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// A backdrop picture 17.6 x 13.6 world units centred on the origin, laid under a camera that sits
// 0.5 higher at rest, as a page's surround is.
constexpr engine::Vec2 kArtSize{17.6f, 13.6f};
constexpr float kCameraY = 0.5f;
constexpr float kOverlap = 0.01f;

struct Drawn {
    engine::Rect corners;  // world rectangle of the drawn quad
    float u0, v0, u1, v1;
};

Drawn DrawBackdrop(int width, int height, float cameraAspect) {
    HeadlessWorld world(width, height);
    engine::Camera& camera = world.AddCamera();
    camera.setAspect(cameraAspect);
    camera.node().setLocalPosition({0, kCameraY, -10});
    engine::Node& node = world.scene.CreateNode("Surround");
    node.setLocalPosition({0, kCameraY, 0});
    node.AddComponent<engine::SpriteRenderer>("surrounds", "bg", engine::Vec2{1, 1});
    node.AddComponent<engine::ViewFill>(kArtSize, engine::Vec2{0, -kCameraY}, kOverlap, 0.02f);
    world.Frames(1);
    const engine::DrawItem* item = world.backend.lastFrame().FindByNode("Surround");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) {
        return {};
    }
    const auto& sprite = std::get<engine::SpriteDraw>(item->shape);
    const engine::Vec2 bottomLeft = sprite.corners[0];
    const engine::Vec2 topRight = sprite.corners[2];
    return {{bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y},
            sprite.u0,
            sprite.v0,
            sprite.u1,
            sprite.v1};
}

// The drawn quad is the view grown by the overlap.
TEST(ViewFillTest, TheBackdropCoversTheViewAtThePicturesOwnScaleAtEveryWindowShape) {
    const std::pair<int, int> sizes[] = {{480, 800}, {1080, 2400}, {1920, 1080}};
    for (const auto& [width, height] : sizes) {
        HeadlessWorld probe(width, height);
        engine::Camera& camera = probe.AddCamera();
        camera.setAspect(0.6f);
        camera.node().setLocalPosition({0, kCameraY, -10});
        const engine::Rect seen = camera.WorldView();
        const engine::Rect view{seen.x - kOverlap, seen.y - kOverlap, seen.width + 2 * kOverlap,
                                seen.height + 2 * kOverlap};
        const Drawn drawn = DrawBackdrop(width, height, 0.6f);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        EXPECT_NEAR(drawn.corners.x, view.x, 1e-4f) << size;
        EXPECT_NEAR(drawn.corners.y, view.y, 1e-4f) << size;
        EXPECT_NEAR(drawn.corners.width, view.width, 1e-4f) << size;
        EXPECT_NEAR(drawn.corners.height, view.height, 1e-4f) << size;
        // Each drawn corner samples the picture where that world point lies on it, unscaled.
        EXPECT_NEAR(drawn.u0, 0.5f + view.x / kArtSize.x, 1e-4f) << size;
        EXPECT_NEAR(drawn.u1, 0.5f + view.right() / kArtSize.x, 1e-4f) << size;
        EXPECT_NEAR(drawn.v0, 0.5f + view.y / kArtSize.y, 1e-4f) << size;
        EXPECT_NEAR(drawn.v1, 0.5f + view.top() / kArtSize.y, 1e-4f) << size;
    }
}

TEST(ViewFillTest, AViewPastThePictureScalesItUpEvenlyAndStaysInsideIt) {
    // 4000 x 800 pixels at a kept aspect of 0.6: a view 40 world units wide, over twice the picture.
    const Drawn drawn = DrawBackdrop(4000, 800, 0.6f);
    EXPECT_NEAR(drawn.corners.width, 40 + 2 * kOverlap, 1e-3f);
    EXPECT_GT(drawn.u0, 0);
    EXPECT_LT(drawn.u1, 1);
    EXPECT_GT(drawn.v0, 0);
    EXPECT_LT(drawn.v1, 1);
    // Even: a world unit spans as much of the picture's width as of its height, in picture units.
    const float acrossPerUnit = (drawn.u1 - drawn.u0) * kArtSize.x / drawn.corners.width;
    const float downPerUnit = (drawn.v1 - drawn.v0) * kArtSize.y / drawn.corners.height;
    EXPECT_NEAR(acrossPerUnit, downPerUnit, 1e-4f);
    EXPECT_LT(acrossPerUnit, 1);
}

}  // namespace
