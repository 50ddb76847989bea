#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace {

TEST(CameraTest, ViewFillsTheScreenAndKeepsTheKeptAreaWholeAndUndistorted) {
    struct Case {
        int width, height;
        engine::Rect view;  // world units, the kept area 4.8 x 8 round the origin
    };
    const Case cases[] = {
        {480, 800, {-2.4f, -4, 4.8f, 8}},                    // the kept aspect: the view is the kept area
        {1080, 2400, {-2.4f, -16 / 3.0f, 4.8f, 32 / 3.0f}},  // taller: more world above and below
        {1920, 1080, {-64 / 9.0f, -4, 128 / 9.0f, 8}},       // wider: more world left and right
    };
    for (const Case& c : cases) {
        HeadlessWorld world(c.width, c.height);
        engine::Camera& camera = world.AddCamera();
        camera.setAspect(0.6f);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(camera.Viewport(),
                  (engine::Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}))
            << size;
        EXPECT_EQ(camera.KeptView(), (engine::Rect{-2.4f, -4, 4.8f, 8})) << size;
        const engine::Rect view = camera.WorldView();
        EXPECT_NEAR(view.x, c.view.x, 1e-5f) << size;
        EXPECT_NEAR(view.y, c.view.y, 1e-5f) << size;
        EXPECT_NEAR(view.width, c.view.width, 1e-5f) << size;
        EXPECT_NEAR(view.height, c.view.height, 1e-5f) << size;
        // The screen's corners are the view's, its centre the camera's; one world unit is as many
        // pixels across as down.
        const engine::Vec3 topLeft = camera.ScreenToWorldPoint({0, 0, 0});
        EXPECT_NEAR(topLeft.x, c.view.x, 1e-4f) << size;
        EXPECT_NEAR(topLeft.y, c.view.top(), 1e-4f) << size;
        const engine::Vec3 centre = camera.ScreenToWorldPoint({c.width / 2.0f, c.height / 2.0f, 0});
        EXPECT_NEAR(centre.x, 0, 1e-5f) << size;
        EXPECT_NEAR(centre.y, 0, 1e-5f) << size;
        EXPECT_NEAR(c.width / view.width, c.height / view.height, 1e-2f) << size;
        EXPECT_NEAR(camera.PixelsPerWorldUnit(), c.width / view.width, 1e-3f) << size;
        // The kept area's top-left corner, where a design-space origin would sit.
        const engine::Vec3 keptCorner = camera.WorldToScreenPoint({-2.4f, 4, 0});
        const float pixels = camera.PixelsPerWorldUnit();
        EXPECT_NEAR(keptCorner.x, c.width / 2.0f - 2.4f * pixels, 1e-2f) << size;
        EXPECT_NEAR(keptCorner.y, c.height / 2.0f - 4 * pixels, 1e-2f) << size;
    }
}

TEST(CameraTest, ConversionsFollowTheCameraNodeAndRoundTrip) {
    HeadlessWorld world(720, 1280);
    engine::Camera& camera = world.AddCamera(5);
    camera.node().setLocalPosition({1, 0.25f, -10});
    EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);  // the screen's until set
    EXPECT_EQ(camera.WorldView(), camera.KeptView());
    const engine::Vec3 world0 = camera.ScreenToWorldPoint({0, 1280, 0});
    EXPECT_NEAR(world0.x, 1 - 5 * 0.5625f, 1e-5f);
    EXPECT_NEAR(world0.y, 0.25f - 5, 1e-5f);
    // A wide kept area on a tall screen: the view grows down and up about the moved camera.
    camera.setAspect(0.8f);
    const engine::Vec3 bottomLeft = camera.ScreenToWorldPoint({0, 1280, 0});
    EXPECT_NEAR(bottomLeft.x, 1 - 4, 1e-5f);
    EXPECT_NEAR(bottomLeft.y, 0.25f - 4 / 0.5625f, 1e-4f);
    const engine::Vec3 back = camera.WorldToScreenPoint({0.3f, -1.2f, 0});
    const engine::Vec3 again = camera.ScreenToWorldPoint({back.x, back.y, 0});
    EXPECT_NEAR(again.x, 0.3f, 1e-4f);
    EXPECT_NEAR(again.y, -1.2f, 1e-4f);
}

}  // namespace
