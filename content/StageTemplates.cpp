/*
 * Assembles the game's scene in code. BuildGame sets the sorting layers, then makes the camera,
 * the promotion icon and the stage, which MakeStage fills with its templates, pages and sound
 * players. BuildDemo takes that same scene, swaps the page in the menu's slot and installs a hook
 * that replaces the loaded progress with made-up results. Those results go into LevelConfig's
 * static fields and the GameData singleton, so they are not tied to the one scene.
 */
#include "content/StageTemplates.h"

#include <algorithm>
#include <iterator>

#include "config/GameConfig.h"
#include "content/FrontPageTemplates.h"
#include "content/GamePageTemplates.h"
#include "content/LevelSelectTemplates.h"
#include "content/PromoTemplates.h"
#include "content/SharedTemplates.h"
#include "content/SoundPlayers.h"
#include "content/WindowTemplates.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/DesignSpace.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "pages/LevelPage.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"

namespace content {

namespace {

constexpr float kCameraZ = -10;
// Half the design height in world units: the camera shows the whole design area.
constexpr float kOrthographicSize = engine::DesignSpace::kWorldHeight / 2;
// The demo's progress: the stars and best times (seconds) of the levels played, level 1 first; the
// level after them is the current one.
constexpr int kDemoStars[] = {3, 2, 3, 1, 2};
// Matched to kDemoStars entry by entry, so both arrays need the same length.
constexpr int kDemoTimes[] = {125, 98, 143, 210, 77};
// Must be at least the number of played levels, as the lists sized by it receive the demo arrays.
constexpr int kDemoLevels =
    content::LevelSelectTemplates::kPages * content::LevelSelectTemplates::kLevelsPerPage;
}  // namespace

void StageTemplates::SetSortingLayers(engine::Scene& scene) {
    using engine::DesignSpace;
    scene.sortingLayers().Set({DesignSpace::kDefaultLayer, DesignSpace::kBackgroundLayer,
                               DesignSpace::kGroundLayer, DesignSpace::kUiLayer, DesignSpace::kFlowAdLayer,
                               DesignSpace::kWinLayer, DesignSpace::kWinAdLayer});
}

GameStage& StageTemplates::BuildGame(engine::Scene& scene, const engine::DataFolder& folder) {
    // The layers are set up first, before any node that draws on one of them by name exists.
    SetSortingLayers(scene);
    MakeCamera(scene);
    PromoTemplates::FlowAds_link().Instantiate(scene);
    return MakeStage(scene, folder);
}

GameStage& StageTemplates::BuildDemo(engine::Scene& scene, const engine::DataFolder& folder) {
    GameStage& stage = BuildGame(scene, folder);
    // Page indices count from 1 and the list from 0, hence the minus 1. The swap has to happen
    // before the stage makes its first page, which it does at the first frame.
    stage.Pages[GameConfig::MENU_INDEX - 1] = LevelSelectTemplates::levelPage();
    // The first page is made after the stage has loaded the stored progress: the demo's replaces it
    // then, once, before the page reads it.
    stage.PageMade = [applied = false](PageInterface& page) mutable {
        // The flag lives in the closure, which is why the lambda is mutable. Other pages pass
        // through without using it up, and a level page made later leaves the progress as it then
        // stands.
        if (!applied && dynamic_cast<LevelPage*>(&page) != nullptr) {
            applied = true;
            SetDemoProgress();
        }
    };
    return stage;
}

void StageTemplates::SetDemoProgress() {
    LevelConfig::total_level = kDemoLevels;
    LevelConfig::SetMapLength();
    constexpr int played = static_cast<int>(std::size(kDemoStars));
    // With five played levels, level 6 is both unlocked and current, and level 5 is the one before
    // it.
    LevelConfig::unlock_level = played + 1;
    LevelConfig::current_level = LevelConfig::unlock_level;
    LevelConfig::before_level = played;
    // Set in the lists themselves: the store's writes are only made by the operations that record a
    // result.
    GameData& data = GameData::getInstance();
    // Drops whatever was loaded and sizes both lists to the full level count. This must come
    // before the copies, which write through begin() and cannot grow a list. Index 0 is level 1,
    // so the stars become 3, 2, 3, 1, 2 and then zeros.
    data.levelStarAry.assign(kDemoLevels, 0);
    data.levelScoreAry.assign(kDemoLevels, 0);
    std::copy(std::begin(kDemoStars), std::end(kDemoStars), data.levelStarAry.begin());
    // The score list holds times in seconds here, so level 1 gets 125.
    std::copy(std::begin(kDemoTimes), std::end(kDemoTimes), data.levelScoreAry.begin());
}

engine::Node& StageTemplates::MakeCamera(engine::Scene& scene) {
    engine::Node& node = scene.CreateNode("Main Camera");
    node.setPosition({0, 0, kCameraZ});
    node.AddComponent<engine::Camera>().setOrthographicSize(kOrthographicSize);
    node.AddComponent<Norvane::Core::Display::ScreenAdaptation>();
    return node;
}

GameStage& StageTemplates::MakeStage(engine::Scene& scene, const engine::DataFolder& folder) {
    engine::Node& node = scene.CreateNode("GameStage");
    auto& stage = node.AddComponent<GameStage>(folder);
    stage.emptyObject_link = SharedTemplates::emptyObject();
    stage.ImageText_link = SharedTemplates::imageText();
    stage.Tip_link = WindowTemplates::Tip_link();
    stage.PopAd_link = WindowTemplates::PopAd_link();
    stage.MessageBox_link = WindowTemplates::MessageBox_link();
    // The order is the page index order; BuildDemo relies on it when it replaces the menu's slot.
    stage.Pages = {menuPage(), gamePage(), helpPage(), highPage()};
    // Unlike the templates above, the two players are made at once, as children of the stage's
    // node, and the stage keeps plain pointers to them.
    stage.Sound = &SoundPlayers::sound().Instantiate(scene, &node);
    stage.Music = &SoundPlayers::music().Instantiate(scene, &node);
    return stage;
}

// This and the three functions below pass on a reference to a template kept by another class;
// MakeStage lists them in Pages.
const engine::Prefab<PageInterface>& StageTemplates::menuPage() {
    return FrontPageTemplates::menuPage();
}

const engine::Prefab<PageInterface>& StageTemplates::gamePage() {
    return GamePageTemplates::MainPage_link();
}

const engine::Prefab<PageInterface>& StageTemplates::helpPage() {
    return FrontPageTemplates::helpPage();
}

const engine::Prefab<PageInterface>& StageTemplates::highPage() {
    return FrontPageTemplates::highPage();
}

}  // namespace content
