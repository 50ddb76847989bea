/*
 * Builds the game on a headless scene, points the process-wide state at this instance's store and
 * calendar, and steps it frame by frame.
 */
#include "bench/support/BenchGame.h"

#include "content/StageTemplates.h"
#include "content/fonts/BitmapFonts.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "pages/RunState.h"
#include "services/publicMethods.h"

BenchGame::BenchGame(engine::BackgroundWriter::Kind writer)
    : data(folder.path()), preferences(data.preferencesFile(), {}, writer), scene(clock, calendar) {
    RunState::Reset();
    if (!catalog.Load(TWINPAWS_ASSETS_DIR)) {
        engine::Log::Warning("BenchGame: no assets at " TWINPAWS_ASSETS_DIR "; texts have no glyphs");
    }
    content::BitmapFonts::Load(catalog);
    engine::Random::SeedStreams(1);
    calendar.SetUtc(2026, 12, 1, 10);
    publicMethods::Attach(&preferences, &calendar);
    scene.SetScreenSize(720, 1280);
    stage = &content::StageTemplates::BuildGame(scene, data);
}

BenchGame::~BenchGame() {
    // Members are destroyed only after this body, so the process-wide pointers are cleared while
    // the store and calendar they name still exist.
    publicMethods::Attach(nullptr, nullptr);
    RunState::Reset();
}

void BenchGame::Frame() {
    backend.BeginFrame(scene);
    scene.RunFrame();
    backend.EndFrame(scene);
    preferences.Flush();
}
