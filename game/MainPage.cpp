/*
 * Runs one game of link-the-pairs: it lays out a level, takes taps, keys and tools, removes
 * matched tiles and decides when the level is won or lost. The board lives twice, as kinds in
 * mapData for the link search and as tiles in TileMap for the screen, and endCount holds the tiles
 * still to remove; each removal must keep the three in step. After a removal that leaves tiles,
 * setHitTile looks for the next possible link and leads to a notice and a reshuffle when there is
 * none. The flags _isGame, can_select, isPause and _hammer_in_hand together decide which input is
 * accepted.
 */
#include "game/MainPage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "board/LevelData.h"
#include "config/GameConfig.h"
#include "core/display/ISoundPlayer.h"
#include "core/display/ScreenAdaptation.h"
#include "core/events/EventData.h"
#include "core/events/EventHandlerFunction.h"
#include "core/events/MouseEvent.h"
#include "core/utils/Arrays.h"
#include "core/utils/TimerEvent.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Scene.h"
#include "game/HammerScript.h"
#include "game/PlayTrace.h"
#include "pages/Stage.h"
#include "services/GameData.h"
#include "services/publicMethods.h"

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::ISoundPlayer;
using Norvane::Core::Display::MovieClip;
using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventData;
using Norvane::Core::Events::EventHandlerFunction;
using Norvane::Core::Events::MouseEvent;
using Norvane::Core::Utils::Arrays;
using Norvane::Core::Utils::Timer;
using Norvane::Core::Utils::TimerEvent;

namespace {

// selectTile starts the select sound before it knows the outcome, and stops it in the same call
// when the tap makes a link or hits the same tile again.
constexpr float kSelectSoundDelay = 0.01f;
constexpr int kBurstFrameRate = 20;
constexpr const char* kBurstLayer = engine::DesignSpace::kGroundLayer;
constexpr int kLineLayers = 3;
// The score display counts up by this much a step, unless the increase is large.
constexpr int kSmallCountStep = 5;
// Both rules meet without a jump: an increase of 149 counts by 5, 150 by 150 / 30 = 5, and 300 by
// 10.
constexpr int kLargeIncrease = 150;
constexpr int kLargeIncreaseSteps = 30;
// The time bar's step period in thousandths of a second is (kStepBase - level * kStepPerLevel) / 15.
constexpr float kStepBase = 30000;
// Level 1 gives (30000 - 2500) / 15, about 1833 thousandths, and level 11 gives about 167. Level
// 12 would give 0, so setLevel holds Tmp_level at 10 for the levels above 11.
constexpr float kStepPerLevel = 2500;
constexpr float kStepDivisor = 15;
// Searches without a link, in a row, that end the game. A search that finds one sets the count
// back to 0.
constexpr int kStuckSearches = 3;
constexpr const char* kDisagree = "MainPage: the board and the tiles on screen disagree: ";

std::string CellText(int i, int j) {
    return "(" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

LinkPath ToLinkPath(const MainPage::Path& cells) {
    LinkPath path;
    for (const BoardCell& cell : cells) {
        path.push_back(cell);
    }
    return path;
}

MainPage::Path ToPath(const LinkPath& path) {
    return {path.begin(), path.end()};
}

}  // namespace

void MainPage::setLevel(int value) {
    _level = value;
    Tmp_level = value <= 11 ? value : 10;
}

// Takes the new total, not the points to add. With a best score of 500, a step from 480 to 520
// announces the record once and raises the best to 520; later gains only move the best along. The
// display counts up by the increase, and the record is tracked even when there is no display.
void MainPage::setScore(int value) {
    BeforeScore = _score;
    _score = value;
    const int increase = value - BeforeScore;
    if (GameScoreScript* display = Score_num.get()) {
        const int step = increase < kLargeIncrease ? kSmallCountStep : increase / kLargeIncreaseSteps;
        display->TweenToNumber(increase, engine::ParamMap::Make({{"addNum", step}}));
    }
    if (value <= levelHigh()) {
        return;
    }
    if (!newRecord) {
        // With no earlier best, the first points would always be a record, so the flag is set
        // without a celebration.
        if (levelHigh() == 0) {
            newRecord = true;
        } else {
            showNewRecord();
        }
    }
    setLevelHigh(value);
}

void MainPage::setLevelHigh(int value) {
    BeforeHighScore = _levelHigh;
    _levelHigh = value;
}

void MainPage::setIsPlay(bool value) {
    _isGame = value;
    can_select = value;
}

// ---- Page lifecycle ----

void MainPage::TraceOn(Stage& stage, PlayTrace* trace) {
    // Whatever the stage already hands its pages goes on being handed.
    stage.PageMade = [trace, before = std::move(stage.PageMade)](PageInterface& page) {
        if (before) {
            before(page);
        }
        // Pages of other kinds are left alone. The page keeps the bare trace pointer, so the trace
        // must outlive the pages that use it.
        if (auto* game = dynamic_cast<MainPage*>(&page)) {
            game->playTrace = trace;
        }
    };
}

// Prepares what lasts for the whole page: the controls, the displays and the board's vertical
// offset. The level itself waits for OnShow.
void MainPage::OnInit(int index) {
    PageInterface::OnInit(index);
    GameData& data = GameData::getInstance();
    const bool shopShown = data.earn_gem == 1 && publicMethods::CheckEarnTime();
    // The endless mode counts its levels from 1 on every visit; the other mode keeps the level
    // chosen before.
    if (GameConfig::GameMode == GameConfig::InfiniteMode) {
        LevelData::startLevel = 1;
    }
    const std::vector<DisplayObject*> controls{Frush_Button.get(), Humer_Button.get(), Search_Button.get(),
                                               PauseObj.get(),     ShopButtom.get(),   gameTimer.get()};
    for (DisplayObject* control : controls) {
        addChild(control);
    }
    if (ShopButtom) {
        ShopButtom->setVisible(shopShown);
    }
    if (gameTimer && !shopShown) {
        gameTimer->setX(gameTimer->x() - kTimerShiftWithoutShop);
    }
    if (Score_num) {
        Score_num->init();
    }
    if (Gem_num) {
        Gem_num->init();
    }
    if (gameTimer) {
        gameTimer->init();
    }
    // initMap places tiles from mapY, so this must be set before the first level is laid out. A
    // clip_flash_height of 60 puts the board at 90 - 20 = 70.
    GameConfig::mapY = 90 - static_cast<int>(std::floor(ScreenAdaptation::clip_flash_height / 3));
    Show_ad = data.ShowMainAd;
    ClearLevel();
}

void MainPage::OnShow(std::shared_ptr<engine::ParamMap> Para) {
    // A page shown again keeps its running level; without this the listeners would be added twice
    // and the level would restart.
    if (init) {
        return;
    }
    init = true;
    PageName = "MainPage";
    PageInterface::OnShow(std::move(Para));
    // InitMainUI comes first because NextLevel sizes mapData from the xLen and yLen it sets.
    InitMainUI();
    NextLevel();
}

void MainPage::Dispose() {
    if (deleted()) {
        return;
    }
    ClearLevel();
    PageInterface::Dispose();
}

bool MainPage::Receive(std::string_view name, const engine::Variant& param) {
    // Links message names to handlers. The names are matched as text, so a renamed entry no longer
    // hears its sender. Names not in the table go on to the base page.
    static const engine::MessageTable<MainPage> kMessages{
        {"selectTile", &MainPage::ReceiveSelectTile},
        {"showExpAtPos", &MainPage::ReceiveShowExpAtPos},
        {"RemoveTile", &MainPage::ReceiveRemoveTile},
        {"SufferComplete", &MainPage::ReceiveSufferComplete},
        {GameTimer::kTimeOutMessage, &MainPage::ReceivePlain<&MainPage::timeOutHandle>},
        {"LevelTipCloseHandle", &MainPage::ReceivePlain<&MainPage::LevelTipCloseHandle>},
        {"CloseNoMore", &MainPage::ReceivePlain<&MainPage::CloseNoMore>},
        {"CloseShopWin", &MainPage::ReceiveText<&MainPage::CloseShopWin>},
        {"LevelComplete_Out", &MainPage::ReceivePlain<&MainPage::LevelComplete_Out>},
        {"GameOverWin_out", &MainPage::ReceivePlain<&MainPage::GameOverWin_out>},
        {"PauseWinCloseHandle", &MainPage::ReceiveText<&MainPage::PauseWinCloseHandle>}};
    return kMessages.Dispatch(*this, name, param) || PageInterface::Receive(name, param);
}

// ---- Keys ----

bool MainPage::OnKey(engine::Key key) {
    using engine::Key;
    switch (key) {
        case Key::Escape:
            // With a hammer held, Escape puts it back and refunds it instead of pausing;
            // PauseHandle would refuse while the hammer is out.
            if (Humer_Button && Humer_Button->holding()) {
                Humer_Button->DropOn(nullptr);
            } else {
                PauseHandle();
            }
            return true;
        case Key::P:
            PauseHandle();
            return true;
        case Key::H:
            SearchHandle();
            return true;
        case Key::R:
            FrushBoard();
            return true;
        case Key::M:
            SwitchMusic();
            return true;
        case Key::S:
            SwitchSound();
            return true;
        case Key::Left:
            MoveCursor(-1, 0);
            return true;
        case Key::Right:
            MoveCursor(1, 0);
            return true;
        case Key::Up:
            MoveCursor(0, -1);
            return true;
        case Key::Down:
            MoveCursor(0, 1);
            return true;
        case Key::Enter:
            PressAtCursor();
            return true;
        case Key::X:
            HammerKey();
            return true;
    }
    return false;
}

void MainPage::MoveCursor(int dx, int dy) {
    // Read before ShownCursor, which creates a missing cursor: the first arrow press only brings
    // the cursor up, and moving starts with the next one.
    const bool shown = CursorObj.get() != nullptr;
    BoardCursor* cursor = ShownCursor();
    if (cursor == nullptr) {
        return;
    }
    if (shown) {
        cursor->MoveBy(dx, dy);
    }
    if (Humer_Button && Humer_Button->holding()) {
        Humer_Button->HoldOver(*cursor);
    }
}

// Returns the cursor, making it on first use at the place CursorStart picks. Null means it can't
// be made, so each caller has to check.
BoardCursor* MainPage::ShownCursor() {
    if (BoardCursor* cursor = CursorObj.get()) {
        return cursor;
    }
    if (!Cursor_link.valid() || !mapSprite) {
        engine::Log::Warning("MainPage: no board cursor to show");
        return nullptr;
    }
    BoardCursor& cursor = Cursor_link.Instantiate(scene());
    mapSprite->addChild(&cursor);
    const Point start = CursorStart();
    cursor.MoveTo(start[0], start[1]);
    CursorObj = &cursor;
    return &cursor;
}

// Picks the selected tile's cell, else the first standing tile, row by row from the top, else (1,
// 1), the first cell inside the border.
MainPage::Point MainPage::CursorStart() const {
    if (const Tile* selected = selectA.get()) {
        return CellOf(*selected);
    }
    for (int y = 1; y <= GameConfig::yNum; ++y) {
        for (int x = 1; x <= GameConfig::xNum; ++x) {
            if (const Tile* tile = GetTile(FindName(x, y)); tile != nullptr && !tile->removed) {
                return {x, y};
            }
        }
    }
    return {1, 1};
}

// Acts as a tap on the cursor's cell. As with the arrows, a press that had to bring the cursor up
// does nothing more, so the player never hits a cell not yet seen.
void MainPage::PressAtCursor() {
    const bool shown = CursorObj.get() != nullptr;
    BoardCursor* cursor = ShownCursor();
    if (cursor == nullptr || !shown) {
        return;
    }
    Tile* tile = GetTileByPostion(cursor->node().position());
    if (Humer_Button && Humer_Button->holding()) {
        // The tile may be null here: a hammer dropped over an empty cell goes back and is
        // refunded.
        Humer_Button->DropOn(tile);
    } else if (tile != nullptr) {
        tile->Touch();
    }
}

// The first press takes the hammer and holds it over the cursor, the next one drops it there.
// Unlike Enter, it takes the hammer even when the cursor has only just appeared.
void MainPage::HammerKey() {
    if (Humer_Button && Humer_Button->holding()) {
        PressAtCursor();
        return;
    }
    BoardCursor* cursor = ShownCursor();
    if (cursor != nullptr && Humer_Button) {
        Humer_Button->PickUpOver(*cursor);
    }
}

void MainPage::ReceiveSelectTile(const engine::Variant& param) {
    auto* tile = dynamic_cast<Tile*>(param.AsBehaviour());
    if (tile == nullptr) {
        engine::Log::Warning("MainPage: selectTile without a tile");
        return;
    }
    selectTile(tile);
}

void MainPage::ReceiveShowExpAtPos(const engine::Variant& param) {
    const auto para = param.AsObject<engine::ParamMap>();
    if (para == nullptr) {
        engine::Log::Warning("MainPage: showExpAtPos without a position");
        return;
    }
    // A missing or non-numeric entry counts as 0 rather than dropping the burst.
    showExpAtPos(para->Get("xx").AsNumber().value_or(0), para->Get("yy").AsNumber().value_or(0),
                 static_cast<int>(para->Get("Type").AsNumber().value_or(0)));
}

void MainPage::ReceiveRemoveTile(const engine::Variant& param) {
    if (const std::optional<std::string> name = param.AsString()) {
        RemoveTile(*name);
    }
}

void MainPage::ReceiveSufferComplete(const engine::Variant& param) {
    const auto para = param.AsObject<engine::ParamMap>();
    auto* tile = para != nullptr ? dynamic_cast<Tile*>(para->Get("tile").AsBehaviour()) : nullptr;
    const std::optional<std::string> name = para != nullptr ? para->Get("Name").AsString() : std::nullopt;
    if (tile == nullptr || !name) {
        engine::Log::Warning("MainPage: SufferComplete without its tile and name");
        return;
    }
    SufferComplete(*name, tile);
}

// ---- Tile registry ----

std::string MainPage::FindName(int i, int j) {
    return LinkBoard::FindName(i, j);
}

void MainPage::SetTile(const std::string& Name, Tile* g) {
    // reflash drops the whole registry, so the map may have to be made again here. A tile already
    // under the name is replaced.
    if (!TileMap) {
        TileMap.emplace();
    }
    (*TileMap)[Name] = g;
}

// Null covers three cases alike: no registry, no such name, and an entry whose reference no longer
// holds a tile.
Tile* MainPage::GetTile(const std::string& Name) const {
    if (!TileMap) {
        return nullptr;
    }
    const auto found = TileMap->find(Name);
    return found != TileMap->end() ? found->second.get() : nullptr;
}

// Takes the tile off the registry only. Its cell in mapData was emptied earlier, when checkAB or
// HumerToTile matched it.
void MainPage::RemoveTile(const std::string& Name) {
    if (TileMap) {
        TileMap->erase(Name);
    }
}

// Tiles that are bursting still stand in the registry but no longer on the board: they are neither a
// partner nor a target of the hammer.
Tile* MainPage::GetAnotherTile(const Tile* tmp) const {
    if (!TileMap || tmp == nullptr) {
        return nullptr;
    }
    for (const auto& [name, held] : *TileMap) {
        Tile* tile = held.get();
        if (tile != nullptr && tile != tmp && !tile->removed && tile->Type == tmp->Type) {
            return tile;
        }
    }
    return nullptr;
}

// Finds the standing tile whose centre lies within kTileHitHalfSize of pos on both axes. Both are
// compared as node positions, so pos must be in world units; a point exactly on the edge misses.
Tile* MainPage::GetTileByPostion(engine::Vec3 pos) const {
    if (!TileMap) {
        return nullptr;
    }
    for (const auto& [name, held] : *TileMap) {
        Tile* tile = held.get();
        if (tile == nullptr || tile->removed) {
            continue;
        }
        const engine::Vec3 centre = tile->node().position();
        if (std::abs(centre.x - pos.x) < kTileHitHalfSize && std::abs(centre.y - pos.y) < kTileHitHalfSize) {
            return tile;
        }
    }
    return nullptr;
}

// ---- Cells and the link search ----

int MainPage::GetMapXY(int i, int j) const {
    const int index = i + j * xLen;
    // Each axis is checked by itself because a bad pair can still give a valid index: with xLen
    // 10, (-1, 1) becomes 9, the last cell of row 0.
    if (!mapData || i < 0 || i >= xLen || j < 0 || j >= yLen) {
        engine::Log::Warning("MainPage: no cell " + CellText(i, j) + " on the board");
        return LinkBoard::Empty;
    }
    return (*mapData)[static_cast<std::size_t>(index)];
}

void MainPage::SetMapXY(int i, int j, int kind) {
    if (!mapData || i < 0 || i >= xLen || j < 0 || j >= yLen) {
        engine::Log::Warning("MainPage: no cell " + CellText(i, j) + " on the board");
        return;
    }
    (*mapData)[static_cast<std::size_t>(i + j * xLen)] = kind;
}

int MainPage::Get2AryInt(const std::vector<Point>& tmpAry, int rowIndex, int colIndex) {
    return LinkBoard::Get2AryInt(tmpAry, rowIndex, colIndex);
}

// Builds a fresh copy of mapData for each search, so a search sees the cells as they are at the
// call and can't change them. Callers must therefore update mapData before they ask.
LinkBoard MainPage::Board() const {
    LinkBoard board;
    if (!mapData) {
        return board;
    }
    for (int j = 0; j < yLen; ++j) {
        for (int i = 0; i < xLen; ++i) {
            const int kind = (*mapData)[static_cast<std::size_t>(i + j * xLen)];
            if (kind != LinkBoard::Empty) {
                board.SetMapXY(i, j, kind);
            }
        }
    }
    return board;
}

MainPage::Point MainPage::CellOf(const Tile& tile) {
    return {tile.xIndex, tile.yIndex};
}

// Lays the layout's kinds on the inner cells, row by row, makes a tile for each and counts them in
// endCount. The outer ring stays empty and uses up no entries: with xNum and yNum at 2, entries 0
// and 1 go to (1, 1) and (2, 1), entries 2 and 3 to (1, 2) and (2, 2). A layout that is too short
// leaves the remaining cells empty.
void MainPage::initMap(const std::vector<int>& ary_map) {
    if (!mapData) {
        mapData.emplace(static_cast<std::size_t>(xLen * yLen), LinkBoard::Empty);
    }
    endCount = 0;
    std::size_t i = 0;
    for (int y = 0; y < yLen; ++y) {
        for (int x = 0; x < xLen; ++x) {
            const bool border = x == 0 || x == xLen - 1 || y == 0 || y == yLen - 1;
            int kind = LinkBoard::Empty;
            if (!border && i < ary_map.size()) {
                kind = ary_map[i++];
            }
            // Only kinds from 0 up to typeNum - 1 may reach the board; a bad entry costs its own
            // cell and the rest of the layout keeps its places.
            if (kind < LinkBoard::Empty || kind >= GameConfig::typeNum) {
                engine::Log::Warning("MainPage: the layout holds " + std::to_string(kind) +
                                     ", which is not a tile kind; the cell stays empty");
                kind = LinkBoard::Empty;
            }
            SetMapXY(x, y, kind);
            if (kind == LinkBoard::Empty || !Tile_link.valid() || !mapSprite) {
                continue;
            }
            Tile& tile = Tile_link.Instantiate(scene());
            mapSprite->addChild(&tile);
            tile.setPer(kind, x, y, tWidth, tHeight);
            tile.SetFlashPostion(static_cast<float>(GameConfig::mapX + x * tile.tWidth),
                                 static_cast<float>(GameConfig::mapY + y * tile.tHeight));
            tile.xIndex = x;
            tile.yIndex = y;
            // The node's name and the registry key are the same cell name, which is how HintTile
            // gets from a cell to its tile.
            tile.node().setName(FindName(x, y));
            SetTile(FindName(x, y), &tile);
            ++endCount;
        }
    }
}

bool MainPage::check1(int i, int j, int k) const {
    return Board().check1(i, j, k);
}

std::optional<std::vector<MainPage::Point>> MainPage::getTypeMap(int Type) const {
    std::vector<Point> cells = Board().getTypeMap(Type);
    // The board answers with an empty list, which this turns into no value, so a caller that gets
    // a list may read its first cell.
    if (cells.empty()) {
        return std::nullopt;
    }
    return cells;
}

std::optional<MainPage::Path> MainPage::isLinkable(int ary_1, int ary_2, int ary_3, int ary_4) const {
    const std::optional<LinkPath> path = Board().isLinkable(ary_1, ary_2, ary_3, ary_4);
    if (!path) {
        return std::nullopt;
    }
    return ToPath(*path);
}

std::vector<MainPage::Path> MainPage::pathFilter(const std::vector<Path>& paths) const {
    std::vector<LinkPath> candidates;
    candidates.reserve(paths.size());
    for (const Path& path : paths) {
        candidates.push_back(ToLinkPath(path));
    }
    std::vector<Path> clear;
    for (const LinkPath& path : Board().pathFilter(candidates)) {
        clear.push_back(ToPath(path));
    }
    return clear;
}

std::optional<std::vector<MainPage::Point>> MainPage::getLink() const {
    const std::optional<LinkPair> pair = Board().getLink();
    if (!pair) {
        return std::nullopt;
    }
    return std::vector<Point>{(*pair)[0], (*pair)[1]};
}

// Keeps the hint cells and the stuck count up to date after every change of the board. A link
// found is stored in hintA and hintB for the search tool. When there is none, the first and second
// search in a row show the notice, whose closing reshuffles the tiles, and the third ends the
// game.
void MainPage::setHitTile(int Type) {
    if (const std::optional<std::vector<Point>> pair = getLink()) {
        hintA = (*pair)[0];
        hintB = (*pair)[1];
        NoMoreTimes = 0;
        // Type 1 comes from the end of a reshuffle, which had halted play; the clock runs again
        // only once a move is known to exist.
        if (Type == 1) {
            isPause = false;
            ResumeTimer();
        }
        return;
    }
    engine::Log::Info("No Link, need Feflash");
    ++NoMoreTimes;
    Trace([&](PlayTrace& trace, float at) { trace.NoMoreMoves(at, NoMoreTimes); });
    if (NoMoreTimes >= kStuckSearches) {
        timeOutHandle();
    } else {
        showNoMoreUI();
    }
}

// ---- Hint ----

void MainPage::CreateHint() {
    const std::pair<const std::optional<Point>*, const char*> ends[] = {
        {&hintA, "=====error====CreateHint1======="}, {&hintB, "=====error====CreateHint2======="}};
    for (const auto& [cell, error] : ends) {
        Tile* tile = HintTile(*cell);
        if (tile == nullptr) {
            engine::Log::Error(error);
        } else {
            // The hint borrows the selected look, and clearHint later finds its tiles by that
            // mark.
            tile->setSelected(true);
            tile->setHintLit(true);
        }
    }
    if (gameTimer) {
        gameTimer->addTime(1);
    }
}

void MainPage::clearHint() {
    // Without this, each tap would also wipe the mark of the player's own first tile, because
    // selectTile calls clearHint before anything else.
    if (!_isHint) {
        return;
    }
    if (TileMap) {
        for (const auto& [name, held] : *TileMap) {
            if (Tile* tile = held.get(); tile != nullptr && tile->Selected()) {
                tile->setSelected(false);
                tile->setHintLit(false);
            }
        }
    }
    _isHint = false;
}

// ---- Reshuffle ----

void MainPage::reflash() {
    isPause = true;
    PauseTimer();
    // Collected before TileMap is reset, since the registry is the only list of the tiles.
    std::vector<Tile*> tiles;
    if (TileMap) {
        for (const auto& [name, held] : *TileMap) {
            // A bursting tile leaves the board before any flight could land.
            if (Tile* tile = held.get(); tile != nullptr && !tile->removed) {
                tiles.push_back(tile);
            }
        }
    }
    mapData.reset();
    TileMap.reset();
    for (engine::Ref<Tile>* selected : {&selectA, &selectB}) {
        if (Tile* tile = selected->get()) {
            tile->setSelected(false);
        }
        *selected = nullptr;
    }
    // Counts the landings from 0; SufferComplete compares it with endCount.
    sufferNum = 0;
    // Every move reads its place before any tile has left.
    for (const auto& [tile, place] : ReshuffleMoves(tiles)) {
        tile->SufferTo(place->x(), place->y(), place->xIndex, place->yIndex);
    }
}

// The tiles of a random order swap cells two by two. When that leaves no move, the order is drawn again
// a few times; when no draw has one but some arrangement of the tiles on their cells does (no exchange
// of pairs helps two crossed pairs, as the last four tiles of a level may be), two tiles of a kind are put
// on two cells that link.
std::vector<MainPage::ReshuffleMove> MainPage::ReshuffleMoves(const std::vector<Tile*>& tiles) const {
    constexpr int kDraws = 10;
    const int n = static_cast<int>(tiles.size());
    std::vector<ReshuffleMove> moves;
    // Builds the board as it will stand after the moves: each tile's kind on the cell it is going
    // to. A tile's Type is one more than its kind on the board.
    const auto arranged = [&moves] {
        LinkBoard board;
        for (const auto& [tile, place] : moves) {
            board.SetMapXY(place->xIndex, place->yIndex, tile->Type - 1);
        }
        return board;
    };
    for (int draw = 0; draw < kDraws; ++draw) {
        const std::vector<int> order = LevelData::getRandom(n, n).value_or(std::vector<int>{});
        moves.clear();
        // Neighbours in the order exchange places: with 2, 0, 3, 1 tiles 2 and 0 swap, and so do 3
        // and 1. Every cell that is left is filled again, so the set of occupied cells doesn't
        // change.
        for (std::size_t k = 0; k + 1 < order.size(); k += 2) {
            Tile* a = tiles[static_cast<std::size_t>(order[k])];
            Tile* b = tiles[static_cast<std::size_t>(order[k + 1])];
            moves.push_back({a, b});
            moves.push_back({b, a});
        }
        if (arranged().getLink()) {
            return moves;
        }
    }
    // The last draw serves as well as another, since the draws differ only in which tile stands on
    // which occupied cell. With no answer the last draw is used as it is, and the search after the
    // landing counts as one more failure.
    const std::optional<LinkPair> cells = arranged().FindRearrangedLink();
    if (!cells) {
        return moves;
    }
    // The tile going to `cell` takes the place `tile` was going to, and `tile` goes to `cell`.
    const auto sendTo = [&moves](const Tile* tile, const Point& cell) {
        const auto mine = std::ranges::find(moves, tile, &ReshuffleMove::tile);
        const auto theirs = std::ranges::find_if(
            moves, [&cell](const ReshuffleMove& move) { return CellOf(*move.place) == cell; });
        // Exchanging two destinations keeps one tile to a cell, where writing a single one would
        // put two tiles on the same cell.
        std::swap(mine->place, theirs->place);
    };
    // The first tile with a partner of its kind, and that partner.
    for (auto first = moves.begin(); first != moves.end(); ++first) {
        const auto partner = std::find_if(first + 1, moves.end(), [&first](const ReshuffleMove& move) {
            return move.tile->Type == first->tile->Type;
        });
        if (partner != moves.end()) {
            sendTo(first->tile, (*cells)[0]);
            // This second exchange can't undo the first: the first tile now goes to cell 0, while
            // this swap touches only cell 1 and the partner's own destination.
            sendTo(partner->tile, (*cells)[1]);
            // One pair is enough to leave a move, and the other tiles keep their random places as
            // far as possible.
            break;
        }
    }
    return moves;
}

// Takes one landed tile back onto the board. The tile must already carry its new xIndex and
// yIndex, and Name must be the name of that cell, as both records are written from them.
void MainPage::SufferComplete(const std::string& Name, Tile* tile) {
    if (!TileMap) {
        TileMap.emplace();
    }
    if (!mapData) {
        mapData.emplace(static_cast<std::size_t>(xLen * yLen), LinkBoard::Empty);
    }
    SetMapXY(tile->xIndex, tile->yIndex, tile->Type - 1);
    SetTile(Name, tile);
    ++sufferNum;
    // Only the last landing goes on. A search on a half-filled board could miss links or find
    // paths through cells that are about to be filled.
    if (sufferNum != endCount) {
        return;
    }
    Trace([&](PlayTrace& trace, float at) { trace.Reshuffled(at, TracedBoard()); });
    setHitTile(1);
}

// ---- Level flow ----

void MainPage::InitMainUI() {
    xNum = GameConfig::xNum;
    yNum = GameConfig::yNum;
    // One extra cell on each side makes the empty ring around the tiles, so playable cells run
    // from 1 to xNum and from 1 to yNum.
    xLen = xNum + 2;
    yLen = yNum + 2;
    tWidth = GameConfig::tileWidth;
    tHeight = GameConfig::tileHeigh;
    mapWidth = xLen * tWidth;
    mapHeight = yLen * tHeight;
    combtimer = GameConfig::combtimer;
    if (!lightTimer) {
        engine::Node& holder = scene().CreateNode("lightTimer", &node());
        Timer& flash = holder.AddComponent<Timer>();
        addChild(&flash);
        lightTimer = &flash;
    }
    // One run of LightTime seconds, whose end calls doLightTimerEnd; that handler takes the link
    // lines away and gives the board back to the player.
    lightTimer->init(Timer::TIMER_LOOP_TIMES, GameConfig::LightTime, 1);
    lightTimer->addEventListener(TimerEvent::TIMER_COMPLETE,
                                 EventHandlerFunction::Of<&MainPage::doLightTimerEnd>(*this));
    const std::pair<Norvane::Core::Display::SimpleButton*, EventHandlerFunction> buttons[] = {
        {Search_Button.get(), EventHandlerFunction::Of<&MainPage::SearchHandle>(*this)},
        {Frush_Button.get(), EventHandlerFunction::Of<&MainPage::FrushBoard>(*this)},
        {ShopButtom.get(), EventHandlerFunction::Of<&MainPage::ShowShopWin>(*this)},
        {PauseObj.get(), EventHandlerFunction::Of<&MainPage::PauseHandle>(*this)}};
    for (const auto& [button, handler] : buttons) {
        if (button != nullptr) {
            button->addEventListener(MouseEvent::MOUSE_UP, handler);
        }
    }
}

// Clears the state of the last level, loads the next one and shows its number window. Play stays
// locked, with can_select false and isPause true, until LevelTipCloseHandle. In the classic mode
// the score starts again from 0; in the endless mode it carries over, and so does the record flag.
void MainPage::NextLevel() {
    if (GameConfig::GameMode == GameConfig::ClassicMode) {
        if (Score_num) {
            Score_num->ReInit(0);
        }
        _score = 0;
        newRecord = false;
        tmpScore = 0;
    }
    TileMap.emplace();
    NoMoreTimes = 0;
    _hammer_in_hand = false;
    selectA = nullptr;
    selectB = nullptr;
    hintA.reset();
    hintB.reset();
    can_select = false;
    isPause = true;
    isGameEnd = false;
    isWaring = false;
    mapData.emplace(static_cast<std::size_t>(xLen * yLen), LinkBoard::Empty);
    GameData& data = GameData::getInstance();
    if (GameConfig::GameMode == GameConfig::ClassicMode) {
        const std::shared_ptr<Level> classic = LevelData::getLevel(LevelData::startLevel);
        curLevel = classic != nullptr ? *classic : Level{};
    } else {
        curLevel = LevelData::getLevelOfInfinite(LevelData::startLevel);
    }
    // reset sets the level number, which the classic best score below is looked up by, so it has
    // to come first.
    reset(&curLevel);
    setLevelHigh(GameConfig::GameMode == GameConfig::ClassicMode ? data.getScoreOflevel(level())
                                                                 : data.getHighScore(data.scoreMode_Index));
    // Tops the gems up to the minimum; a player who has more keeps them.
    if (GameConfig::GEMNUM < GameConfig::LevelMinGems) {
        GameConfig::GEMNUM = GameConfig::LevelMinGems;
        TraceGems("level");
    }
    ShowGems();
    Trace([&](PlayTrace& trace, float at) {
        const std::vector<int>& cells = *mapData;
        const std::set<int> kinds(cells.begin(), cells.end());
        // The empty cells are not a kind: cells holding Empty, 0 and 2 give a count of 2.
        const int kindCount = static_cast<int>(kinds.size()) - (kinds.contains(LinkBoard::Empty) ? 1 : 0);
        trace.LevelStarted(at, level(), kindCount, GameConfig::GEMNUM, TracedBoard());
    });
}

void MainPage::reset(const Level* ary_level) {
    _isGame = false;
    _isHint = false;
    combConut = 1;
    std::shared_ptr<Level> fallback;
    if (ary_level == nullptr) {
        fallback = LevelData::getLevel(1);
        ary_level = fallback.get();
    }
    if (ary_level == nullptr) {
        engine::Log::Error("MainPage: no level to play");
        return;
    }
    setLevel(ary_level->levelNum);
    level_ad = ary_level->ad;
    // The flights are children of scoresSprite, which is replaced just below, and their points
    // reach the score only through FlyScoreEndHandle; they have to land first.
    LandFlyingScores();
    RenewContainer(mapSprite, "mapSprite");
    RenewContainer(hintSprite, "hintSprite");
    RenewContainer(scoresSprite, "scoresSprite");
    RenewContainer(clearExoSprite, "clearExoSprite");
    RenewContainer(particleSprite, "particleSprite");
    // initMap hangs its tiles on mapSprite, so the containers must be new by now. The board is
    // hidden right after and shown when the level window closes.
    initMap(ary_level->mapData);
    hideGamePlay();
    setLevel(curLevel.levelNum);
    ShowLevelNumber();
    showLevelTip();
}

void MainPage::LandFlyingScores() {
    DisplayObjectContainer* flights = scoresSprite.get();
    if (flights == nullptr) {
        return;
    }
    // The flights are gathered before any lands, because a landing may change the container's list
    // of children while it is being walked. They are held by reference and tested again in case
    // one has gone in the meantime.
    std::vector<engine::Ref<FlyScore_style>> flying;
    for (int i = 0; i < flights->numChildren(); ++i) {
        if (auto* flight = dynamic_cast<FlyScore_style*>(flights->getChildAt(i))) {
            flying.emplace_back(flight);
        }
    }
    for (const engine::Ref<FlyScore_style>& flight : flying) {
        if (flight) {
            flight->Land();
        }
    }
}

void MainPage::RenewContainer(engine::Ref<DisplayObjectContainer>& slot, const char* name) {
    if (DisplayObjectContainer* old = slot.get()) {
        old->Dispose();
    }
    engine::Node& holder = scene().CreateNode(name, &node());
    auto& container = holder.AddComponent<DisplayObjectContainer>();
    addChild(&container);
    slot = &container;
}

// Makes a window from its template and remembers it in slot. It doesn't close a window that slot
// already holds, so callers test or empty the slot first. Null means there is no template, and
// callers then skip the window's own setup.
template <class W>
W* MainPage::OpenWindow(const engine::Prefab<W>& link, engine::Ref<W>& slot) {
    if (!link.valid()) {
        engine::Log::Error("MainPage: no template of the window " + link.name());
        return nullptr;
    }
    W& window = link.Instantiate(scene());
    addChild(&window, false);
    slot = &window;
    return &window;
}

// Empties the slot in every case, so it may be called when no window is open.
template <class W>
void MainPage::CloseWindow(engine::Ref<W>& slot) {
    if (W* window = slot.get()) {
        window->Dispose();
    }
    slot = nullptr;
}

void MainPage::ShowLevelNumber() {
    Stage* stage = GameStageOf();
    if (stage == nullptr || !LevelTxt) {
        return;
    }
    // The old label is removed first, or the new number would be drawn over the last one.
    if (Norvane::Core::Fonts::ImageText* shown = LevelLabel.get()) {
        shown->Dispose();
    }
    using Norvane::Core::Fonts::ImageText;
    LevelLabel =
        stage->NewText(*LevelTxt, "font2", "Level " + std::to_string(curLevel.levelNum),
                       engine::ParamMap::Make({{ImageText::Fonts_OffY, -9.0f},
                                               {ImageText::Fonts_SortLayer, engine::DesignSpace::kUiLayer},
                                               {ImageText::Fonts_SortId, 2},
                                               {ImageText::Fonts_Scale, 0.48f},
                                               {ImageText::Fonts_Align, ImageText::alignLeft}}));
}

void MainPage::showLevelTip() {
    if (LevelTipObj) {
        return;
    }
    if (LevelTipScript* tip = OpenWindow(LevelTip_link, LevelTipObj)) {
        tip->Init(curLevel.levelNum);
    }
}

// The moment play begins: the board appears, the clock starts and input is let in.
void MainPage::LevelTipCloseHandle() {
    CloseWindow(LevelTipObj);
    showGamePlay();
    if (gameTimer) {
        gameTimer->start(curLevel.startTime,
                         (kStepBase - static_cast<float>(Tmp_level) * kStepPerLevel) / kStepDivisor,
                         curLevel.allTime);
        Trace([&](PlayTrace& trace, float at) {
            trace.TimerChanged(at, PlayTrace::TimerState::Start, TimeLeft());
        });
    }
    can_select = true;
    isPause = false;
    _isGame = true;
    // Must follow the flags above: on a board without a link it sets isPause and stops the clock
    // again for the notice, which a later isPause = false would undo.
    setHitTile(0);
    // When Show_ad is set, the page leaves the banner as it is, both here and wherever else it
    // would show or hide it.
    if (!Show_ad) {
        HideBannerAd();
    }
}

void MainPage::hideGamePlay() {
    if (mapSprite) {
        mapSprite->setVisible(false);
    }
}

void MainPage::showGamePlay() {
    if (mapSprite) {
        mapSprite->setVisible(true);
    }
}

// Despite its name this drops only the lines of the link flash; tiles, board and scores are
// untouched.
void MainPage::ClearLevel() {
    for (const std::unique_ptr<LineEffect>& line : LineArrs) {
        line->Dispose();
    }
    LineArrs.clear();
}

// ---- Play ----

void MainPage::selectTile(Tile* target_mc) {
    // Runs before the checks, so a tap puts the hint out even when it is refused otherwise.
    clearHint();
    if (!_isGame || !can_select || isPause || _hammer_in_hand || target_mc == nullptr) {
        return;
    }
    // Closed while the tap is handled. The early returns below open it again, except after a link,
    // when it stays closed until doLightTimerEnd.
    can_select = false;
    PlaySound(GameConfig::SelectClip, kSelectSoundDelay);
    Tile* first = selectA.get();
    if (first == nullptr) {
        selectA = target_mc;
        can_select = true;
        target_mc->setSelected(true);
        target_mc->setHintLit(false);
        return;
    }
    if (first == target_mc) {
        StopSound(GameConfig::SelectClip);
        PlaySound(GameConfig::ErrorSelect, kSelectSoundDelay);
        can_select = true;
        linkErrorHandle();
        Trace([&](PlayTrace& trace, float at) {
            trace.Wrong(at, PlayTrace::WrongPair::Same, {CellOf(*first), CellOf(*first)}, TimeLeft());
        });
        return;
    }
    selectB = target_mc;
    const bool sameKind = first->Type == target_mc->Type;
    // The path is searched only for tiles of one kind. checkAB does the whole removal itself when
    // it returns true.
    if (sameKind && checkAB(first, target_mc)) {
        return;
    }
    can_select = true;
    first->setSelected(false);
    selectA = target_mc;
    target_mc->setSelected(true);
    target_mc->setHintLit(false);
    selectB = nullptr;
    linkErrorHandle();
    Trace([&](PlayTrace& trace, float at) {
        trace.Wrong(at, sameKind ? PlayTrace::WrongPair::NoPath : PlayTrace::WrongPair::Kind,
                    {CellOf(*first), CellOf(*target_mc)}, TimeLeft());
    });
}

// Tests a pair of tiles and, if a path joins them, carries the link out: cells, combo, points,
// flash and burst. It returns false without changing anything when there is no path. The caller
// must have made sure that the kinds match.
bool MainPage::checkAB(Tile* ary_tile1, Tile* ary_tile2) {
    if (ary_tile1 == nullptr || ary_tile2 == nullptr) {
        return false;
    }
    const Point a = CellOf(*ary_tile1);
    const Point b = CellOf(*ary_tile2);
    std::optional<Path> path = isLinkable(a[0], a[1], b[0], b[1]);
    if (!path) {
        return false;
    }
    // Emptied before setHitTile runs below, or the search could offer this same pair as the next
    // hint.
    SetMapXY(a[0], a[1], LinkBoard::Empty);
    SetMapXY(b[0], b[1], LinkBoard::Empty);
    // The search returns the path without its two end cells; the lines need them to start and
    // finish on the tiles.
    path->insert(path->begin(), a);
    path->push_back(b);
    const float now = scene().time();
    // A timer of 0 means no link has been made yet. With a combtimer of 5, links at 10, 13 and 20
    // seconds give combos of 1, 2 and 1, since each gap is measured from the link before it.
    if (timer != 0 && now - timer < combtimer) {
        ++combConut;
    } else {
        combConut = 1;
    }
    timer = now;
    ary_tile1->setSelected(false);
    ary_tile2->setSelected(false);
    endCount -= 2;
    StopSound(GameConfig::SelectClip);
    PlaySound(GameConfig::LightClip);
    // Points for each of the two tiles: a combo of 3 with a base of 10 gives 30 a tile, 60 for the
    // pair.
    const int points = combConut * GameConfig::baseAddScore;
    // Only the first of the two calls passes true, so the time bonus is given once per pair.
    flyScore(points, ary_tile1->x(), ary_tile1->y(), true);
    flyScore(points, ary_tile2->x(), ary_tile2->y(), false);
    // Starts the flash before setHitTile below. If that search ends the game, timeOutHandle then
    // sees the flash running and leaves the closing window to its end.
    effect(*path);
    if (combConut > 1) {
        ShowComboTip(combConut);
    }
    ary_tile1->Bomb(GameConfig::LightTime);
    ary_tile2->Bomb(GameConfig::LightTime);
    selectA = nullptr;
    selectB = nullptr;
    clearHint();
    Trace([&](PlayTrace& trace, float at) {
        trace.Linked(at, {a, b}, *path, combConut, 2 * points, TimeLeft(), tmpScore);
    });
    if (endCount != 0) {
        setHitTile(0);
    } else {
        // The last pair is gone, so play stops at once, but the level is completed by
        // doLightTimerEnd when the flash is over.
        _isGame = false;
    }
    return true;
}

void MainPage::linkErrorHandle() {
    if (gameTimer) {
        gameTimer->subTime(LevelData::errorTime);
    }
}

void MainPage::flyScore(int Tmp, float pos_x, float pos_y, bool add) {
    if (add && combConut >= 2 && gameTimer) {
        // The bonus grows with the combo up to the cap: with an addTime of 1.5, a combo of 2 gives
        // 1.5 seconds, and a combo of 4 gives 3 instead of 4.5.
        gameTimer->addTime(
            std::min(curLevel.addTime * static_cast<float>(combConut - 1), GameTimer::kMaxBonus));
    }
    // tmpScore counts the points at once, while score() gets them when the flight lands. Whatever
    // needs the full total early, such as the best score, reads tmpScore.
    tmpScore += Tmp;
    if (!FlyScore_link.valid() || !scoresSprite) {
        return;
    }
    FlyScore_style& flying = FlyScore_link.Instantiate(scene());
    scoresSprite->addChild(&flying);
    flying.addEventListener(Event::FLY_SCORE_END,
                            DataEventHandlerFunction::Of<&MainPage::FlyScoreEndHandle>(*this));
    // Both draws decide when the points are credited: they come from the game's stream.
    engine::Random& random = engine::Random::Shared();
    const float maxTime = 1 + random.Range(0.0f, kFlightSpread);
    const float delay = random.Range(0.0f, kFlightSpread);
    flying.init(Tmp, Norvane::Core::Utils::Point(pos_x, pos_y),
                Norvane::Core::Utils::Point(kScoreTargetX, kScoreTargetY),
                engine::ParamMap::Make({{"maxTime", maxTime}, {"delay", delay}}));
}

void MainPage::FlyScoreEndHandle(Event& e) {
    const auto data = e.data().AsObject<EventData>();
    const std::optional<float> points = data != nullptr ? data->data.AsNumber() : std::nullopt;
    if (!points) {
        engine::Log::Warning("MainPage: a flying score landed without its points");
        return;
    }
    setScore(score() + static_cast<int>(*points));
}

void MainPage::effect(const Path& points) {
    Arrays::List cells;
    for (const Point& cell : points) {
        cells.emplace_back(Arrays::Make({cell[0], cell[1]}));
    }
    // The layers share one path but jitter it separately, so they spread around the same route.
    const std::shared_ptr<Arrays> shared = Arrays::Make(cells);
    for (int layer = 0; layer < kLineLayers; ++layer) {
        LineArrs.push_back(std::make_unique<LineEffect>(scene(), shared));
    }
    ScreenAdaptation::canDraw = true;
    if (lightTimer) {
        // The timer is set up for a single run, so it is reset before each start.
        lightTimer->reset();
        lightTimer->start();
    }
}

void MainPage::ShowComboTip(int tipNum) {
    if (!ComboTip_link.valid()) {
        return;
    }
    ComboTip& tip = ComboTip_link.Instantiate(scene());
    addChild(&tip);
    tip.init(tipNum);
}

bool MainPage::isFlashing() const {
    return lightTimer && lightTimer->running();
}

// Ends the link flash and settles what was put off while it ran.
void MainPage::doLightTimerEnd() {
    ScreenAdaptation::canDraw = false;
    ClearLevel();
    can_select = true;
    // The cleared board is tested before isGameEnd, so a clock that runs out during the last flash
    // still leaves a won level.
    if (endCount == 0) {
        can_select = false;
        _isGame = false;
        SaveLevel();
    } else if (isGameEnd) {
        ShowGameOverHandle();
    }
    PlaySound(GameConfig::petRemoveClip);
}

void MainPage::showExpAtPos(float xx, float yy, int) {
    if (!ClearMc_link.valid() || !clearExoSprite) {
        return;
    }
    MovieClip& clip = ClearMc_link.Instantiate(scene());
    clearExoSprite->addChild(&clip);
    clip.setFramerate(kBurstFrameRate);
    clip.SetFlashPostion(xx, yy);
    if (auto* sprite = clip.node().GetComponent<engine::SpriteRenderer>()) {
        sprite->setSortingLayerName(kBurstLayer);
        sprite->setSortingOrder(0);
    }
    // Frames 1 to 5 at 20 a second last about a quarter of a second.
    clip.init(1, 5, true, false);
    clip.play();
}

void MainPage::GLdraw() {
    if (LineArrs.empty()) {
        // Nothing is left to draw, so the drawing is switched off until effect asks for it again.
        ScreenAdaptation::canDraw = false;
        return;
    }
    for (const std::unique_ptr<LineEffect>& line : LineArrs) {
        // New jitter for every drawn frame makes the lines crackle; the path and its ends stay
        // put.
        line->reset();
        line->RenderLines();
    }
}

void MainPage::showNewRecord() {
    // Set first, since setScore tests it and would otherwise celebrate each further gain.
    newRecord = true;
    ShowTip("font2", "Highscore,new Record!");
    if (!FireCracker_link.valid() || !particleSprite) {
        return;
    }
    const std::pair<float, int> fireworks[] = {{0.1f, GameConfig::Fireworks1Clip},
                                               {0.8f, GameConfig::Fireworks2Clip},
                                               {1.4f, GameConfig::Fireworks2Clip}};
    for (const auto& [delay, sound] : fireworks) {
        FireCracker& firework = FireCracker_link.Instantiate(scene());
        particleSprite->addChild(&firework);
        firework.init(delay, sound);
    }
}

// ---- Ends ----

void MainPage::timeOutHandle() {
    if (gameTimer) {
        gameTimer->stopTime();
    }
    clearHint();
    _isGame = false;
    isGameEnd = true;
    can_select = false;
    if (!isFlashing()) {
        ShowGameOverHandle();
    }
}

void MainPage::ShowGameOverHandle() {
    PlaySound(GameConfig::OverClip);
    hideGamePlay();
    // The window opens once; a second call would otherwise trace the end and show the window
    // twice.
    if (GameOverWin_Obj) {
        return;
    }
    // Landed before score() is read below, so that points still in the air can be credited in time
    // for the window.
    LandFlyingScores();
    KeepBestScore();
    if (!Show_ad) {
        ShowBannerAd();
    }
    Trace([&](PlayTrace& trace, float at) {
        trace.GameOver(
            at, level(),
            NoMoreTimes >= kStuckSearches ? PlayTrace::GameOverCause::Stuck : PlayTrace::GameOverCause::Time,
            score(), tmpScore);
    });
    if (GameOverWin* window = OpenWindow(GameOverWin_link, GameOverWin_Obj)) {
        window->Init(level(), score());
    }
}

// Completes a won level. Its name aside, it stops the clock, pays the time bonus, keeps the best
// score and opens the result window.
void MainPage::SaveLevel() {
    PlaySound(GameConfig::WinClip);
    PauseTimer();
    const float left = TimeLeft();
    // Whole seconds only, cut before the multiplication: 42.7 seconds left with a base of 10 give
    // 420, not 427.
    const int Bouns = static_cast<int>(left) * GameConfig::baseAddScore;
    setScore(score() + Bouns);
    tmpScore += Bouns;
    // Kept before the window reads the high score, so a new best appears there as well.
    KeepBestScore();
    GameData& data = GameData::getInstance();
    if (!Show_ad) {
        ShowBannerAd();
    }
    Trace([&](PlayTrace& trace, float at) {
        trace.LevelCleared(at, curLevel.levelNum, left, Bouns, tmpScore);
    });
    if (LevelCompleteWin* window = OpenWindow(LevelComplete_link, LevelComplete_Obj)) {
        window->init(curLevel.levelNum, Bouns, tmpScore, data.getHighScore(data.scoreMode_Index));
    }
}

void MainPage::KeepBestScore() const {
    GameData& data = GameData::getInstance();
    // Only the endless mode keeps a best here, and an equal total is not saved again.
    if (GameConfig::GameMode == GameConfig::InfiniteMode &&
        data.getHighScore(data.scoreMode_Index) < tmpScore) {
        data.saveHighSore(data.scoreMode_Index, tmpScore, true);
    }
}

void MainPage::LevelComplete_Out() {
    CloseWindow(LevelComplete_Obj);
    // In the endless mode the next level follows at once; in the classic mode the page only closes
    // the window.
    if (GameConfig::GameMode != GameConfig::ClassicMode) {
        ++LevelData::startLevel;
        NextLevel();
    }
}

void MainPage::GameOverWin_out() {
    CloseWindow(GameOverWin_Obj);
    if (GameConfig::GameMode != GameConfig::ClassicMode) {
        BackToMenu();
    }
}

// ---- Tools, pause, shop, notice ----

std::optional<int> MainPage::ToolCost(const std::string& Name) {
    if (Name == "Frush") {
        return GameConfig::Frush_UseNum;
    }
    if (Name == "Humber") {
        return GameConfig::Humber_UseNum;
    }
    if (Name == "Bomb") {
        return GameConfig::Bomb_UseNum;
    }
    if (Name == "Search") {
        return GameConfig::Search_UseNum;
    }
    return std::nullopt;
}

// Asks whether a tool may be used now and, if so, pays for it. A true answer has already cost the
// gems, so it must be followed by the tool's use or by ResumeGemsNum. A lit hint, a hammer in
// hand, a pause or a running flash all refuse it.
bool MainPage::CanyDrag(const std::string& Name) {
    if (!_isGame || !can_select || isPause || _isHint || _hammer_in_hand) {
        return false;
    }
    const std::optional<int> cost = ToolCost(Name);
    if (!cost) {
        engine::Log::Warning("MainPage: there is no tool \"" + Name + "\"");
        return false;
    }
    if (GameConfig::GEMNUM < *cost) {
        ShowShopWin();
        return false;
    }
    // Tested before the payment, so a hint that has no tiles to light costs nothing.
    if (Name == "Search" && !HintCanLight()) {
        return false;
    }
    GameConfig::GEMNUM -= *cost;
    ShowGems();
    Trace([&](PlayTrace& trace, float at) { trace.ToolUsed(at, Name, GameConfig::GEMNUM); });
    return true;
}

Tile* MainPage::HintTile(const std::optional<Point>& cell) const {
    return cell ? GetTile(FindName((*cell)[0], (*cell)[1])) : nullptr;
}

bool MainPage::HintCanLight() const {
    for (const std::optional<Point>* end : {&hintA, &hintB}) {
        const Tile* tile = HintTile(*end);
        // A bursting tile can still be in the registry, so its removed mark is tested as well as
        // its presence.
        if (tile == nullptr || tile->removed) {
            return false;
        }
    }
    return true;
}

void MainPage::ResumeGemsNum(const std::string& Name) {
    const std::optional<int> cost = ToolCost(Name);
    if (!cost) {
        return;
    }
    GameConfig::GEMNUM += *cost;
    ShowGems();
    TraceGems("refund");
}

void MainPage::FrushBoard() {
    if (CanyDrag("Frush")) {
        reflash();
    }
}

void MainPage::SearchHandle() {
    if (CanyDrag("Search")) {
        PlaySound(GameConfig::HintClip);
        // clearHint does nothing unless this is set, so it goes with every lit hint.
        _isHint = true;
        CreateHint();
    }
}

// Removes the struck tile and some other standing tile of its kind, wherever it stands and with no
// path between them. Nothing is scored and the combo is left alone.
void MainPage::HumerToTile(Tile* tmp) {
    if (!_isGame || isGameEnd) {
        // The level ended while the strike was on its way: nothing is removed, the gem comes back.
        _hammer_in_hand = false;
        ResumeGemsNum(HammerScript::kToolName);
        return;
    }
    Tile* another = GetAnotherTile(tmp);
    if (another == nullptr) {
        engine::Log::Error("erro=====HumerToTile=========");
        _hammer_in_hand = false;
        return;
    }
    const Point a = CellOf(*tmp);
    const Point b = CellOf(*another);
    SetMapXY(a[0], a[1], LinkBoard::Empty);
    SetMapXY(b[0], b[1], LinkBoard::Empty);
    tmp->setSelected(false);
    another->setSelected(false);
    tmp->Bomb(0);
    another->Bomb(0);
    _hammer_in_hand = false;
    endCount -= 2;
    Trace([&](PlayTrace& trace, float at) { trace.Hammered(at, {a, b}); });
    // No flash runs here, so the level is completed directly, where a link leaves that to
    // doLightTimerEnd.
    if (endCount == 0) {
        can_select = false;
        _isGame = false;
        SaveLevel();
    } else {
        setHitTile(0);
    }
}

void MainPage::PauseHandle() {
    if (isPause || isFlashing() || !_isGame || !can_select || _hammer_in_hand) {
        return;
    }
    PlaySound(GameConfig::ButtonClip);
    HaltPlay();
    if (PauseWin* window = OpenWindow(PauseWin_link, PauseWinObj)) {
        window->init();
    }
}

// Stops play behind a window; ResumePlay undoes each of its steps. The pause window and the shop
// share the pair, so a change to one must be matched in the other.
void MainPage::HaltPlay() {
    if (!Show_ad) {
        ShowBannerAd();
    }
    hideGamePlay();
    isPause = true;
    PauseTimer();
}

void MainPage::ResumePlay() {
    if (!Show_ad) {
        HideBannerAd();
    }
    isPause = false;
    ResumeTimer();
    showGamePlay();
}

void MainPage::PauseWinCloseHandle(const std::string& Type) {
    CloseWindow(PauseWinObj);
    if (Type == "Resume") {
        ResumePlay();
    } else if (Type == "Menu") {
        // Leaving for the menu drops the running game, so its total is kept as a best score now or
        // not at all.
        KeepBestScore();
        BackToMenu();
    }
}

// Opens the shop, from its button or from CanyDrag when the gems run short. Without a shop on
// offer the player gets a short message instead, and play goes on.
void MainPage::ShowShopWin() {
    const bool shopOpen = GameData::getInstance().earn_gem == 1 && ShopButtom && ShopButtom->visible();
    if (!shopOpen) {
        ShowTip("font2", "diamond is not enough");
        return;
    }
    PlaySound(GameConfig::ButtonClip);
    if (!_isGame || isGameEnd || isPause || _hammer_in_hand || isFlashing()) {
        return;
    }
    HaltPlay();
    // Tells CloseShopWin that it was the shop that halted play, so closing it resumes only what
    // was stopped here.
    shopPausedBar = true;
    if (Shop* shop = OpenWindow(Shop_link, ShopObj)) {
        shop->init();
    }
}

void MainPage::CloseShopWin(const std::string& Type) {
    CloseWindow(ShopObj);
    if (shopPausedBar) {
        shopPausedBar = false;
        ResumePlay();
    }
    if (Type == "app") {
        // Marks a visit that may earn gems; OnApplicationPause measures it and pays.
        GameConfig::openEarn = true;
        GameData::getInstance().ShowMoreGame();
    }
}

void MainPage::showNoMoreUI() {
    PlaySound(GameConfig::NoMoreClip);
    // Play stays halted past the closing of the notice: CloseNoMore starts the reshuffle, and
    // setHitTile(1) releases it after the last landing.
    isPause = true;
    PauseTimer();
    CloseWindow(NomoreObj);
    if (NoMoreLink* notice = OpenWindow(Nomore_link, NomoreObj)) {
        notice->Init();
    }
}

void MainPage::CloseNoMore() {
    CloseWindow(NomoreObj);
    reflash();
}

// Pays for a visit to the other app. Leaving stores the time, coming back compares it, and only a
// stay longer than kEarnVisitSeconds earns the gems.
void MainPage::OnApplicationPause(bool paused) {
    PageInterface::OnApplicationPause(paused);
    if (paused) {
        // Decided on the way out and read again on return, so a visit begun when nothing could be
        // earned is not paid.
        GameConfig::canEarn = publicMethods::CheckEarnTime();
        if (GameConfig::openEarn && GameConfig::canEarn) {
            GameConfig::opentime = publicMethods::GetTimes();
        }
        return;
    }
    if (!GameConfig::openEarn || !GameConfig::canEarn) {
        return;
    }
    // Cleared before the length is tested: a visit that was too short is used up too, and later
    // returns are not paid for it.
    GameConfig::openEarn = false;
    if (publicMethods::GetTimes() - GameConfig::opentime <= kEarnVisitSeconds) {
        return;
    }
    if (ShopButtom) {
        ShopButtom->setVisible(false);
    }
    GameConfig::GEMNUM += GameConfig::earnGems;
    ShowGems();
    publicMethods::SaveEarnTime();
    TraceGems("free");
}

// ---- Helpers ----

void MainPage::ShowGems() {
    // Saved even when there is no display. The methods here that change GEMNUM call this
    // afterwards, so the stored count follows each change.
    GameData::getInstance().SaveGemNum(true);
    if (GameScoreScript* display = Gem_num.get()) {
        display->TweenToNumber(GameConfig::GEMNUM, nullptr);
    }
}

void MainPage::PlaySound(int id, float delay) const {
    if (ISoundPlayer* sound = Sound()) {
        sound->PlaySound(id, 1, 0, delay);
    }
}

void MainPage::StopSound(int id) const {
    if (ISoundPlayer* sound = Sound()) {
        sound->StopSound(id);
    }
}

void MainPage::ShowBannerAd() const {
    GameData::getInstance().ShowAd();
}

void MainPage::HideBannerAd() const {
    GameData::getInstance().HideAd();
}

void MainPage::PauseTimer() {
    if (!gameTimer) {
        return;
    }
    gameTimer->pause();
    Trace([&](PlayTrace& trace, float at) {
        trace.TimerChanged(at, PlayTrace::TimerState::Pause, TimeLeft());
    });
}

void MainPage::ResumeTimer() {
    if (!gameTimer) {
        return;
    }
    gameTimer->unPause();
    Trace([&](PlayTrace& trace, float at) {
        trace.TimerChanged(at, PlayTrace::TimerState::Resume, TimeLeft());
    });
}

float MainPage::TimeLeft() const {
    // Without a time bar there are no seconds left, so the time bonus in SaveLevel is 0.
    return gameTimer ? gameTimer->_timer : 0;
}

void MainPage::BackToMenu() {
    if (Stage* stage = GameStageOf()) {
        stage->BackToPage(GameConfig::MENU_INDEX);
    }
}

// Returns the board for the trace and, on the way, checks that mapData, the registry and endCount
// agree. Differences are only logged. Bursting tiles are skipped, since their cells are already
// empty and they no longer count.
LinkBoard MainPage::TracedBoard() const {
    const LinkBoard board = Board();
    int onScreen = 0;
    if (TileMap) {
        for (const auto& [name, held] : *TileMap) {
            const Tile* tile = held.get();
            if (tile == nullptr || tile->removed) {
                continue;
            }
            ++onScreen;
            // The board holds kinds from 0 and a tile's Type counts from 1, so a tile of Type 3
            // must stand on a cell holding 2.
            if (board.GetMapXY(tile->xIndex, tile->yIndex) != tile->Type - 1) {
                engine::Log::Warning(std::string(kDisagree) + "tile " + name + " of kind " +
                                     std::to_string(tile->Type - 1) + " stands on cell " +
                                     CellText(tile->xIndex, tile->yIndex) + ", which holds " +
                                     std::to_string(board.GetMapXY(tile->xIndex, tile->yIndex)));
            }
        }
    }
    if (onScreen != endCount) {
        engine::Log::Warning(std::string(kDisagree) + std::to_string(onScreen) + " tiles on screen, " +
                             std::to_string(endCount) + " on the board");
    }
    return board;
}

void MainPage::TraceGems(std::string_view why) const {
    Trace([&](PlayTrace& trace, float at) { trace.GemsChanged(at, why, GameConfig::GEMNUM); });
}
