// The cost of the link line in one frame: three jagged layers on one path rebuilt and drawn from the
// post-render hook, against the same frame with the drawing off.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/display/IPage.h"
#include "core/display/ScreenAdaptation.h"
#include "core/utils/Arrays.h"
#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/LineEffect.h"

namespace {

using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Utils::Arrays;

// A page that draws the three layers of one link, as the game page does during the link flash.
class LinkPage final : public Norvane::Core::Display::IPage {
  public:
    void OnInit(int) override {}
    void OnShow(std::shared_ptr<engine::ParamMap>) override {}
    void GLdraw() override {
        for (LineEffect& line : lines) {
            line.reset();
            line.RenderLines();
        }
    }
    std::vector<LineEffect> lines;
};

// A link of four cells with two turns, on a 720 x 1280 headless screen.
struct LinkScene {
    LinkScene() : scene(clock, calendar), backend(720, 1280) {
        scene.SetScreenSize(720, 1280);
        engine::Node& camera = scene.CreateNode("Main Camera");
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<ScreenAdaptation>();
        page = &scene.CreateNode("MainPage").AddComponent<LinkPage>();
        const auto path = Arrays::Make(
            {Arrays::Make({1, 1}), Arrays::Make({2, 1}), Arrays::Make({2, 2}), Arrays::Make({3, 2})});
        page->lines.assign(3, LineEffect(scene, path));
        ScreenAdaptation::curPage = page;
    }
    ~LinkScene() {
        ScreenAdaptation::curPage = nullptr;
        ScreenAdaptation::canDraw = false;
    }
    void Frame() {
        backend.BeginFrame(scene);
        scene.RunFrame();
        backend.EndFrame(scene);
    }

    engine::ManualClock clock{1.0 / 60};
    engine::FixedCalendar calendar;
    engine::Scene scene;
    engine::HeadlessBackend backend;
    LinkPage* page = nullptr;
};

// Argument 1: the link flash is on and the lines are drawn; 0: the same frame without them.
void BM_LinkFlashFrame(benchmark::State& state) {
    LinkScene world;
    ScreenAdaptation::canDraw = state.range(0) != 0;
    world.Frame();
    for (auto _ : state) {
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinkFlashFrame)->Arg(0)->Arg(1);

}  // namespace
