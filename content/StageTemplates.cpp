#include "content/StageTemplates.h"

#include "config/GameConfig.h"
#include "content/FrontPageTemplates.h"
#include "content/GamePageTemplates.h"
#include "content/SharedTemplates.h"
#include "content/SoundPlayers.h"
#include "content/WindowTemplates.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/DesignSpace.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace content {

namespace {

constexpr float kCameraZ = -10;
// Half the design height in world units: the camera shows the whole design area.
constexpr float kOrthographicSize = engine::DesignSpace::kWorldHeight / 2;
}  // namespace

void StageTemplates::SetSortingLayers(engine::Scene& scene) {
    using engine::DesignSpace;
    scene.sortingLayers().Set({DesignSpace::kDefaultLayer, DesignSpace::kBackgroundLayer,
                               DesignSpace::kGroundLayer, DesignSpace::kUiLayer, DesignSpace::kWinLayer,
                               DesignSpace::kWinAdLayer});
}

GameStage& StageTemplates::BuildGame(engine::Scene& scene, const engine::DataFolder& folder) {
    SetSortingLayers(scene);
    MakeCamera(scene);
    return MakeStage(scene, folder);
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
    stage.Pages = {menuPage(), gamePage(), helpPage(), highPage()};
    stage.Sound = &SoundPlayers::sound().Instantiate(scene, &node);
    stage.Music = &SoundPlayers::music().Instantiate(scene, &node);
    return stage;
}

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
