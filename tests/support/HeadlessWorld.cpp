/*
 * Drives a scene by hand. Each frame is bracketed by the backend's begin and end around one scene
 * run, and a tap is two queued pointer events with a frame run after each.
 */
#include "tests/support/HeadlessWorld.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

HeadlessWorld::HeadlessWorld(int screenWidth, int screenHeight, double frameDelta)
    : clock(frameDelta), scene(clock, calendar), backend(screenWidth, screenHeight) {
    scene.SetScreenSize(screenWidth, screenHeight);
}

void HeadlessWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        backend.BeginFrame(scene);
        scene.RunFrame();
        backend.EndFrame(scene);
    }
}

void HeadlessWorld::TapWorld(float x, float y) {
    const engine::Vec3 screen = scene.mainCamera()->WorldToScreenPoint({x, y, 0});
    Press(screen.x, screen.y);
    // Delivers the press by itself; without this frame both events would wait in the queue for the
    // same one.
    Frames(1);
    Release(screen.x, screen.y);
    Frames(1);
}

engine::Camera& HeadlessWorld::AddCamera(float orthographicSize) {
    engine::Node& node = scene.CreateNode("Main Camera");
    auto& camera = node.AddComponent<engine::Camera>();
    camera.setOrthographicSize(orthographicSize);
    return camera;
}
