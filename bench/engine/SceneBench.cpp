/*
 * Measures a headless scene at 100 and 1,000 tiles. BM_Frame times whole frames, in which each
 * tile's Spinner turns its node, while BM_PointQuery times collider lookups at a moving point
 * without running a frame. Both build their BoardScene before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// A behaviour that does a little work every frame, as a display object's tick would.
class Spinner final : public engine::Behaviour {
  protected:
    void Update() override { node().setLocalRotation(node().localRotation() + 1); }
};

// A board-like scene: `count` tiles with a sprite, a collider and a behaviour, under one parent.
struct BoardScene {
    explicit BoardScene(int count) : scene(clock, calendar), backend(480, 800) {
        scene.CreateNode("camera").AddComponent<engine::Camera>().setAspect(0.6f);
        engine::Node& board = scene.CreateNode("board");
        for (int i = 0; i < count; ++i) {
            engine::Node& tile = scene.CreateNode("tile", &board);
            // Ten columns by sixteen rows: tile 25 lands in column 5, row 2, at (0.25, -2.6). From
            // tile 160 on the places repeat, so 1,000 tiles lie up to seven deep.
            tile.setLocalPosition(
                {static_cast<float>(i % 10) * 0.45f - 2, static_cast<float>(i / 10 % 16) * 0.45f - 3.5f, 0});
            tile.AddComponent<engine::SpriteRenderer>("tiles", "tile", engine::Vec2{0.45f, 0.45f})
                .setSortingOrder(i % 3);
            tile.AddComponent<engine::BoxCollider>(engine::Vec2{0.45f, 0.45f});
            tile.AddComponent<Spinner>();
        }
    }
    // The clock and calendar must stay declared above the scene, which is constructed from them.
    engine::ManualClock clock;
    engine::FixedCalendar calendar;
    engine::Scene scene;
    engine::HeadlessBackend backend;
};

void BM_Frame(benchmark::State& state) {
    BoardScene board(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        board.backend.BeginFrame(board.scene);
        board.scene.RunFrame();
        board.backend.EndFrame(board.scene);
    }
    // Items are tiles, so the rates at both sizes compare per tile.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000);

void BM_PointQuery(benchmark::State& state) {
    BoardScene board(static_cast<int>(state.range(0)));
    float x = -2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint(board.scene, {x, 0}));
        // Sweeps from -2 to just past 2 and starts over, so successive queries cross different
        // columns.
        x = x > 2 ? -2 : x + 0.01f;
    }
}
BENCHMARK(BM_PointQuery)->Arg(100)->Arg(1000);

}  // namespace
