/*
 * Builds the game's scene against a local icon server and drives it for the prompt tests. The
 * constructor points the shared services at this world's own store, folder and server before it
 * builds the stage; Start then runs the start-up and swaps in the recording bridge. Go and
 * RunUntil advance frames until a condition holds, and the destructor undoes the shared settings.
 */
#include "tests/pages/PromoWorld.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "content/StageTemplates.h"
#include "engine/base/RgbaImage.h"
#include "engine/platform/PngCodec.h"
#include "pages/PageEffectsManager.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/ServerAddress.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"

namespace pagestest {

PromoWorld::PromoWorld() {
    // First, so that it cannot wipe the settings made below.
    RunState::Reset();
    world.calendar.SetUtc(2026, 12, 1, 10);
    publicMethods::Attach(&preferences, &world.calendar);
    UHttp::LocalData = &data;
    ServerAddress::ImageHost = server.Base();
    publicMethods::SaveStringPrefs("ServerHost", server.Base());
    stage = &content::StageTemplates::BuildGame(world.scene, data);
}

PromoWorld::~PromoWorld() {
    RunState::Reset();
    // The host is shared state and names a server that ends with this object, so it goes back to
    // the constant.
    ServerAddress::ImageHost = std::string(Constant::ImageServiceHost);
}

void PromoWorld::Start() {
    world.Frames(30);
    auto& recording = world.scene.CreateNode("RecordingBridge").AddComponent<RecordingBridge>();
    bridge = &recording;
    GameData::getInstance().GameInterface = &recording;
}

bool PromoWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return true;
        }
        world.Frames(1);
        // At the default 3000 frames these pauses alone allow a transfer at least six seconds of
        // real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more look, because the last frame may have fulfilled the condition.
    return done();
}

void PromoWorld::Go(int pageIndex) {
    stage->GoToPage(pageIndex);
    RunUntil([this, pageIndex] {
        const PageEffectsManager* pages = stage->pageManager.get();
        return !pages->sliding() && page() != nullptr && page()->PAGE_INDEX == pageIndex;
    });
    world.Frames(1);
}

PageInterface* PromoWorld::page() const {
    return stage->pageManager ? stage->pageManager->CurGameView.get() : nullptr;
}

std::string PromoWorld::IconPng() {
    // 4 x 4 pixels of four bytes make 64.
    const engine::RgbaImage icon{4, 4, std::vector<std::uint8_t>(64, 180)};
    return *engine::PngCodec::Encode(icon);
}

bool PromoWorld::CacheEmpty() const {
    return std::filesystem::is_empty(data.cache());
}

}  // namespace pagestest
