#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/LinkBoard.h"
#include "config/GameConfig.h"
#include "content/StageTemplates.h"
#include "engine/base/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/MainPage.h"
#include "pages/GameStage.h"
#include "pages/PageEffectsManager.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/publicMethods.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

namespace boardgametest {

// The whole game on the headless backend at 60 frames a second, with a preference store of its own
// and the calendar at 2026-12-01: the stage starts on the menu and Open() goes to the game page.
// Boards are dealt from text rows like the board core's tests ('.' empty, 'a' kind 0, ...).
class GamePageWorld {
  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // A screen of screenWidth x 800 pixels: wider than 480 clips the design's height.
    explicit GamePageWorld(int screenWidth = 480) : world(screenWidth, 800, kFrame) {
        RunState::Reset();
        engine::Random::SeedStreams(11);
        world.calendar.SetUtc(2026, 12, 1, 9);
        publicMethods::Attach(&prefs, &world.calendar);
    }
    ~GamePageWorld() { RunState::Reset(); }
    GamePageWorld(const GamePageWorld&) = delete;
    GamePageWorld& operator=(const GamePageWorld&) = delete;

    // Starts the game and slides to the game page; the level tip is open.
    MainPage& Open() {
        world.Frames(1);
        stage.GoToPage(GameConfig::MAIN_INDEX);
        Run(1);
        page = dynamic_cast<MainPage*>(stage.pageManager->CurGameView.get());
        return *page;
    }

    // The interior as text rows from the top; kinds need not pair up.
    static std::vector<int> Layout(std::initializer_list<std::string_view> rows) {
        std::vector<int> layout;
        for (const std::string_view row : rows) {
            for (int x = 0; x < GameConfig::xNum; ++x) {
                const char c = x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : '.';
                layout.push_back(c == '.' ? LinkBoard::Empty : c - 'a');
            }
        }
        return layout;
    }
    static LinkBoard BoardOf(std::initializer_list<std::string_view> rows) {
        LinkBoard board;
        board.PlaceLayout(Layout(rows));
        return board;
    }

    // Deals a board in place of the level's, as a new level does, and starts play on it with `seconds`
    // on a bar of kBarSeconds.
    static constexpr float kBarSeconds = 150;
    void Deal(std::initializer_list<std::string_view> rows, float seconds = kBarSeconds) {
        page->TileMap.emplace();
        page->selectA = nullptr;
        page->selectB = nullptr;
        page->hintA.reset();
        page->hintB.reset();
        page->NoMoreTimes = 0;
        page->isGameEnd = false;
        page->mapData.reset();
        page->curLevel.mapData = Layout(rows);
        page->curLevel.startTime = seconds;
        page->curLevel.allTime = kBarSeconds;
        page->reset(&page->curLevel);
        page->LevelTipCloseHandle();
    }

    Tile& At(int x, int y) const { return *page->GetTile(LinkBoard::FindName(x, y)); }
    bool Touch(int x, int y) const {
        Tile* tile = page->GetTile(LinkBoard::FindName(x, y));
        if (tile == nullptr) {
            return false;
        }
        page->selectTile(tile);
        return true;
    }
    float TimeLeft() const { return page->gameTimer->_timer; }
    void SetTimeLeft(float seconds) const { page->gameTimer->_timer = seconds; }

    void Run(float seconds) { world.Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    int LogCount(std::string_view text) const {
        int count = 0;
        for (const std::string& line : world.log.Texts()) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    int Played(std::string_view clip) const {
        int count = 0;
        for (const std::string& name : world.backend.PlayedClips()) {
            count += name == clip ? 1 : 0;
        }
        return count;
    }
    // Screen pixel of a design point of the page.
    engine::Vec3 ScreenOf(float x, float y) const {
        return world.scene.mainCamera()->WorldToScreenPoint(
            page->node().TransformPoint({x / 100, -y / 100, 0}));
    }

    TempFolder folder;
    engine::DataFolder data{folder.path()};
    engine::PreferenceStore prefs{data.preferencesFile()};
    HeadlessWorld world;
    GameStage& stage = content::StageTemplates::BuildGame(world.scene, data);
    MainPage* page = nullptr;
};

}  // namespace boardgametest
