// The cost of the tween engine per frame: display objects moved by running tweens, against the same
// scene with the objects standing still, and the cost of launching and stopping a batch of tweens.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/display/DisplayObject.h"
#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tween/uTween.h"

namespace {

using Norvane::Core::uTween;
using Norvane::Core::Display::DisplayObject;

// `count` display objects on a headless scene, frames 1/60 s apart.
struct TweenScene {
    explicit TweenScene(int count) : scene(clock, calendar), backend(480, 800) {
        for (int i = 0; i < count; ++i) {
            auto& object = scene.CreateNode("object" + std::to_string(i)).AddComponent<DisplayObject>();
            object.setPostion({static_cast<float>(i % 48) * 10, static_cast<float>(i / 48) * 10});
            objects.push_back(&object);
        }
    }
    void Frame() {
        backend.BeginFrame(scene);
        scene.RunFrame();
        backend.EndFrame(scene);
    }
    // Ping-pong moves never complete, so every object keeps one running tween.
    void LaunchPingPongs(bool withUpdateCallback) {
        for (DisplayObject* object : objects) {
            auto args = uTween::Hash("x", object->x() + 100, "y", object->y() + 50, "time", 0.5f, "looptype",
                                     "pingPong", "easetype", "easeInOutSine");
            if (withUpdateCallback) {
                args->Set("onupdate", "Moved");  // answered by nobody: the message delivery alone
            }
            uTween::MoveTo(*object, args);
        }
    }

    engine::ManualClock clock{1.0 / 60};
    engine::FixedCalendar calendar;
    engine::Scene scene;
    engine::HeadlessBackend backend;
    std::vector<DisplayObject*> objects;
};

void BM_FrameStandingStill(benchmark::State& state) {
    TweenScene world(static_cast<int>(state.range(0)));
    world.Frame();
    for (auto _ : state) {
        world.Frame();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameStandingStill)->Arg(1000);

void BM_FrameRunningTweens(benchmark::State& state) {
    TweenScene world(static_cast<int>(state.range(0)));
    world.LaunchPingPongs(state.range(1) != 0);
    world.Frame();
    for (auto _ : state) {
        world.Frame();
    }
    if (uTween::Count() != state.range(0)) {
        state.SkipWithError("tweens ended during the run");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    uTween::Stop();
}
BENCHMARK(BM_FrameRunningTweens)->ArgNames({"tweens", "onupdate"})->Args({1000, 0})->Args({1000, 1});

void BM_LaunchAndStopAll(benchmark::State& state) {
    TweenScene world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.LaunchPingPongs(false);
        world.Frame();
        uTween::Stop();
        world.Frame();  // frees the stopped tweens
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LaunchAndStopAll)->Arg(1000);

}  // namespace
