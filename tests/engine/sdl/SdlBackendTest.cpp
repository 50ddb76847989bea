/*
 * Pushes synthetic SDL events through the backend and checks what reaches a behaviour on a node in
 * the scene. The fixture builds a hidden 480 x 800 window with the software renderer, a camera and
 * one box collider at the centre of the view. Events wait in SDL's queue until the next frame's
 * BeginFrame hands them to the scene, so a test pushes first, runs a frame, and then reads the
 * counters in Probe. One test replaces the pushed events with a parsed input script, and the last
 * reads back the pixels of a captured frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/input/BoxCollider.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/sdl/SdlBackend.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Records the pointer and application hooks that reach it.
class Probe final : public engine::Behaviour {
  public:
    int downs = 0;
    int ups = 0;
    int pauses = 0;
    int resumes = 0;
    int focusLost = 0;
    int quits = 0;

  protected:
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
    // The conditional yields the counter itself, not a copy, so one increment serves both
    // directions.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationFocus(bool focused) override { focusLost += focused ? 0 : 1; }
    void OnApplicationQuit() override { ++quits; }
};

// The desktop backend on SDL's window-less video driver: real SDL events in, engine events out.
class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both variables must be set before Create, because SDL picks its drivers from them when
        // its subsystems start.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = engine::SdlBackend::Create({.width = 480, .height = 800, .software = true, .hidden = true},
                                             catalog);
        ASSERT_NE(backend, nullptr);
        // 480 / 800 = 0.6, the proportions of the window.
        world.AddCamera().setAspect(0.6f);
        engine::Node& target = world.scene.CreateNode("target");
        target.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
        probe = &target.AddComponent<Probe>();
    }

    void Frame() {
        // The result is kept, not acted on: the scene still runs after a quit, unlike in the
        // script test's loop, which stops at once.
        running = backend->BeginFrame(world.scene);
        world.scene.RunFrame();
        backend->EndFrame(world.scene);
    }

    // SDL copies the event into its queue, so a local one will do; 1 means it was queued, 0 that
    // it was filtered out. A failed ASSERT here leaves only this helper, and the calling test goes
    // on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    static SDL_Event MouseButton(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    // Members are destroyed in reverse order, so the backend goes first, while the world and the
    // catalog it was created with still exist.
    engine::AtlasCatalog catalog;
    HeadlessWorld world;
    std::unique_ptr<engine::SdlBackend> backend;
    Probe* probe = nullptr;
    bool running = true;
};

TEST_F(SdlBackendTest, MouseAndFingersBecomeThePointer) {
    Frame();
    EXPECT_EQ(world.scene.screenWidth(), 480);
    EXPECT_EQ(world.scene.screenHeight(), 800);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 240, 400));  // the centre of the screen: on the target
    Frame();
    Push(MouseButton(SDL_MOUSEBUTTONUP, 240, 400));
    Frame();
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));  // a corner: nothing there
    Frame();
    Push(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    Frame();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window: 0.5 * 480 = 240 and 0.5 * 800 = 400,
    // the same point as the first mouse press.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    Push(finger);
    Frame();
    finger.type = SDL_FINGERUP;
    Push(finger);
    Frame();
    // Three presses, two hits: the centre by mouse and by finger count, the corner does not.
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->ups, 2);
    EXPECT_FLOAT_EQ(world.scene.pointer().position().x, 240);
}

TEST_F(SdlBackendTest, WindowEventsPauseResumeAndQuitTheAppOnce) {
    Frame();
    // Two reasons to pause arrive in one frame, yet the probe must see a single pause.
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    Frame();
    // Read after the pausing frame, so the next Frame() shows whether the clock stands still
    // during a pause.
    const float pausedAt = world.scene.time();
    Frame();
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->focusLost, 1);
    EXPECT_EQ(world.scene.time(), pausedAt);
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    Frame();
    EXPECT_EQ(probe->resumes, 0);  // shown again, but without the focus
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    Frame();
    EXPECT_EQ(probe->resumes, 1);
    EXPECT_GT(world.scene.time(), pausedAt);
    EXPECT_TRUE(running);
    // Closing the window sends a close and then a quit: one quit, and the loop ends.
    Push(Window(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_FALSE(running);
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(SdlBackendTest, AScriptDrivesThePointerAndTheWindow) {
    std::string error;
    auto script = engine::InputScript::Parse("1 down 240 400\n2 up 240 400\n3 focus-lost\n4 quit\n", error);
    ASSERT_TRUE(script) << error;
    backend->SetInputScript(std::move(*script));
    int framesRun = 0;
    // The bound of 10 ends the loop even if the quit never arrives. At frame 4 BeginFrame returns
    // false and the body is skipped, so the quit counted below was delivered inside BeginFrame.
    // The script also keeps advancing while the app is paused by the focus loss at frame 3.
    while (framesRun < 10 && backend->BeginFrame(world.scene)) {
        world.scene.RunFrame();
        backend->EndFrame(world.scene);
        ++framesRun;
    }
    EXPECT_EQ(framesRun, 4);  // frames 0 to 3: the quit comes at the start of frame 4
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(probe->pauses, 1);
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(SdlBackendTest, ACapturedFrameShowsTheBackground) {
    world.scene.mainCamera()->setBackgroundColor({1, 0, 0, 1});
    // The request has to come before the frame it is to capture.
    backend->RequestCapture();
    Frame();
    ASSERT_EQ(backend->capturedWidth(), 480);
    ASSERT_EQ(backend->capturedHeight(), 800);
    const auto& pixels = backend->capturedPixels();
    // Row 400, column 240, four bytes a pixel: byte 768960. The target there has a collider but no
    // picture, so the background shows through.
    const std::size_t centre = (400 * 480 + 240) * 4;
    EXPECT_EQ(pixels[centre], 255);
    EXPECT_EQ(pixels[centre + 1], 0);
    EXPECT_EQ(pixels[centre + 2], 0);
}

}  // namespace
