#pragma once

#include "engine/scene/Prefab.h"
#include "pages/GameStage.h"
#include "pages/PageInterface.h"

namespace engine {
class DataFolder;
class Scene;
}  // namespace engine

namespace content {

// The game's scene as the editor would hold it: the camera with its screen adaptation, and the stage
// with its templates, its sound players and the pages in page-index order.
class StageTemplates {
  public:
    // The sorting layers of the game, back to front.
    static void SetSortingLayers(engine::Scene& scene);
    // Builds the camera, the floating promotion icon and the stage; the stage starts the game on the
    // menu page at the first frame.
    // The data folder must outlive the scene.
    static GameStage& BuildGame(engine::Scene& scene, const engine::DataFolder& folder);
    // The game's scene with the level-select page in the menu page's place, on a player's progress
    // made up for the show (some levels played, one current, the rest locked). That progress lives in
    // memory only: it is set when the stage has loaded the stored data and is never written back.
    static GameStage& BuildDemo(engine::Scene& scene, const engine::DataFolder& folder);
    // The made-up progress of the demo.
    static void SetDemoProgress();

    // The camera node with its camera and screen adaptation, at (0, 0, -10).
    static engine::Node& MakeCamera(engine::Scene& scene);
    // The stage wired with every template.
    static GameStage& MakeStage(engine::Scene& scene, const engine::DataFolder& folder);

    // The pages: the game page, and shells for the menu, help and high-score pages.
    static const engine::Prefab<PageInterface>& menuPage();
    static const engine::Prefab<PageInterface>& gamePage();
    static const engine::Prefab<PageInterface>& helpPage();
    static const engine::Prefab<PageInterface>& highPage();
};

}  // namespace content
