/*
 * Gives each test a fresh run state, a fixed clock and a preference store that can be closed and
 * reopened to imitate a restart of the game.
 */
#include "tests/services/StoreFixture.h"
#include "pages/RunState.h"

#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "services/GameData.h"
#include "services/publicMethods.h"

StoreFixture::StoreFixture() {
    world.calendar.SetUtc(2026, 3, 10, 12);
    RunState::Reset();
    ReopenStore();
}

StoreFixture::~StoreFixture() {
    RunState::Reset();
}

void StoreFixture::ReopenStore() {
    // The shared pointer is cleared before the store it refers to is destroyed, and the old store
    // goes before the new one opens the same file.
    publicMethods::Attach(nullptr, nullptr);
    prefs.reset();
    prefs = std::make_unique<engine::PreferenceStore>(data.preferencesFile());
    publicMethods::Attach(prefs.get(), &world.calendar);
}

void StoreFixture::StartGame(std::uint64_t seed) {
    RunState::Reset();
    engine::Random::SeedStreams(seed);
    ReopenStore();
    GameData::getInstance().InitAry(device);
    GameData::getInstance().InitGameData();
}

RecordingPhone& StoreFixture::AttachBridge() {
    auto& phone = world.scene.CreateNode("AndroidManager").AddComponent<RecordingPhone>();
    GameData::getInstance().GameInterface = &phone;
    return phone;
}
