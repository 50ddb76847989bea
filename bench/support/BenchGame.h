#pragma once

#include "engine/base/Calendar.h"
#include "engine/base/Clock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempFolder.h"
#include "engine/render/AtlasCatalog.h"
#include "engine/scene/Scene.h"

class GameStage;

// The whole game on the headless backend at 720 x 1280, built as a seeded run starts it (seed 1, the
// 1st of December 2026 at 10:00 UTC; the source tree's assets, whose fonts its texts are set in), with
// its store in a fresh temporary folder; a benchmark adds what drives it (the bot, fed replies). The
// process-wide state is reset before and after.
struct BenchGame {
    explicit BenchGame(engine::BackgroundWriter::Kind writer = engine::BackgroundWriter::kBuildDefault);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // One frame as the game's loop runs it, preference flush included.
    void Frame();

    engine::AtlasCatalog catalog;
    engine::TempFolder folder;
    engine::DataFolder data;
    engine::PreferenceStore preferences;
    engine::ManualClock clock{1.0 / 60.0};
    engine::FixedCalendar calendar;
    engine::Scene scene;
    engine::HeadlessBackend backend{720, 1280};
    GameStage* stage = nullptr;  // the game's stage, from the menu on
};
