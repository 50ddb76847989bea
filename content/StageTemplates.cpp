#include "content/StageTemplates.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "config/GameConfig.h"
#include "content/GamePageTemplates.h"
#include "content/LevelSelectTemplates.h"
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
#include "pages/Popup.h"
#include "pages/poppara.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/publicMethods.h"

namespace content {

namespace {

constexpr float kCameraZ = -10;
// Half the design height in world units: the camera shows the whole design area.
constexpr float kOrthographicSize = engine::DesignSpace::kWorldHeight / 2;
// The demo's progress: the stars and best times (seconds) of the levels played, level 1 first; the
// level after them is the current one.
constexpr int kDemoStars[] = {3, 2, 3, 1, 2};
constexpr int kDemoTimes[] = {125, 98, 143, 210, 77};
constexpr int kDemoLevels =
    content::LevelSelectTemplates::kPages * content::LevelSelectTemplates::kLevelsPerPage;

// The shell pages' buttons stand on the design's centre line.
constexpr float kButtonX = engine::DesignSpace::kWidth / 2;

void Go(ShellPage& page, int index) {
    if (Stage* stage = page.GameStageOf()) {
        stage->GoToPage(index);
    }
}

// A popup of a title, a message and one closing button; a second one waits until the first has closed.
void OpenPopup(ShellPage& page) {
    Stage* stage = page.GameStageOf();
    if (stage == nullptr || page.PopupObj) {
        return;
    }
    engine::Node* made = stage->GetInstantiateObject("PopAd");
    auto* popup = made != nullptr ? made->GetComponent<Popup>() : nullptr;
    if (popup == nullptr) {
        return;
    }
    // The popup keeps the place its template gives it, the centre of the screen.
    page.addChild(popup, false);
    page.PopupObj = popup;
    popup->Init({{poppara::kTitle, 0, std::nullopt, std::nullopt},
                 {poppara::kMessage, 0, std::nullopt, std::nullopt},
                 {poppara::kBottomButton, 0, "close", std::nullopt}});
}

void BackToMenu(ShellPage& page) {
    if (Stage* stage = page.GameStageOf()) {
        stage->BackToPage(GameConfig::MENU_INDEX);
    }
}

// Tells the player at the start when the store could not be opened for writing.
void WarnWhenProgressIsNotKept(ShellPage& page) {
    if (publicMethods::PreferencesMemoryOnly()) {
        page.ShowTip("font1", "PROGRESS NOT SAVED THIS RUN");
    }
}

engine::Prefab<PageInterface> Shell(const std::string& name, std::string caption, std::string background,
                                    std::vector<ShellPage::Button> buttons,
                                    std::function<void(ShellPage&)> firstShown = {}) {
    return engine::Prefab<PageInterface>(name, [=](engine::Node& root) -> PageInterface& {
        auto& page = root.AddComponent<ShellPage>();
        page.PageName = name;
        page.caption = caption;
        page.background = background;
        page.buttons = buttons;
        page.firstShown = firstShown;
        return page;
    });
}

// A shell with only the button back to the menu.
engine::Prefab<PageInterface> InnerShell(const std::string& name, std::string caption,
                                         std::string background) {
    return Shell(name, std::move(caption), std::move(background),
                 {{"btnBackMenu", "MENU", kButtonX, 680, &BackToMenu}});
}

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

GameStage& StageTemplates::BuildDemo(engine::Scene& scene, const engine::DataFolder& folder) {
    GameStage& stage = BuildGame(scene, folder);
    stage.Pages[GameConfig::MENU_INDEX - 1] = LevelSelectTemplates::levelPage();
    // The first page is made after the stage has loaded the stored progress: the demo's replaces it
    // then, once, before the page reads it.
    stage.PageMade = [applied = false](PageInterface& page) mutable {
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
    LevelConfig::unlock_level = played + 1;
    LevelConfig::current_level = LevelConfig::unlock_level;
    LevelConfig::before_level = played;
    // Set in the lists themselves: the store's writes are only made by the operations that record a
    // result.
    GameData& data = GameData::getInstance();
    data.levelStarAry.assign(kDemoLevels, 0);
    data.levelScoreAry.assign(kDemoLevels, 0);
    std::copy(std::begin(kDemoStars), std::end(kDemoStars), data.levelStarAry.begin());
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
    stage.Pages = {menuPage(), gamePage(), helpPage(), highPage()};
    stage.Sound = &SoundPlayers::sound().Instantiate(scene, &node);
    stage.Music = &SoundPlayers::music().Instantiate(scene, &node);
    return stage;
}

const engine::Prefab<PageInterface>& StageTemplates::menuPage() {
    static const engine::Prefab<PageInterface> prefab = Shell(
        "MenuPage", "MENU", "bgMenu",
        {{"btnPlay", "PLAY", kButtonX, 330, [](ShellPage& page) { Go(page, GameConfig::MAIN_INDEX); }},
         {"btnHelp", "HELP", kButtonX, 420, [](ShellPage& page) { Go(page, GameConfig::HELP_INDEX); }},
         {"btnHighScore", "HIGH", kButtonX, 510, [](ShellPage& page) { Go(page, GameConfig::HIGH_INDEX); }},
         {"btnFeedback", "TOAST", kButtonX, 600,
          [](ShellPage& page) { page.ShowTip("font2", "HELLO FROM THE MENU"); }},
         {"btnRanking", "POPUP", kButtonX, 690, &OpenPopup}},
        &WarnWhenProgressIsNotKept);
    return prefab;
}

const engine::Prefab<PageInterface>& StageTemplates::gamePage() {
    return GamePageTemplates::MainPage_link();
}

const engine::Prefab<PageInterface>& StageTemplates::helpPage() {
    static const engine::Prefab<PageInterface> prefab = InnerShell("HelpPage", "HELP", "bgMenu");
    return prefab;
}

const engine::Prefab<PageInterface>& StageTemplates::highPage() {
    static const engine::Prefab<PageInterface> prefab = InnerShell("HighPage", "HIGH SCORE", "bgMenu");
    return prefab;
}

}  // namespace content
