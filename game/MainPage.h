#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Level.h"
#include "board/LinkBoard.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/display/MovieClip.h"
#include "core/display/SimpleButton.h"
#include "core/events/Event.h"
#include "core/fonts/ImageText.h"
#include "core/utils/Timer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Variant.h"
#include "game/BoardCursor.h"
#include "game/ComboTip.h"
#include "game/FireCracker.h"
#include "game/FlyScore_style.h"
#include "game/GameTimer.h"
#include "game/LineEffect.h"
#include "game/Tile.h"
#include "numbers/GameScoreScript.h"
#include "pages/GameOverWin.h"
#include "pages/LevelCompleteWin.h"
#include "pages/LevelTipScript.h"
#include "pages/NoMoreLink.h"
#include "pages/PageInterface.h"
#include "pages/PauseWin.h"
#include "pages/Shop.h"

class HammerScript;
class PlayTrace;
class Stage;

// The game page: the board with its tiles and link search, the play of a level (touches, removals,
// combos, score and time), the tools, the pause, the shop and the no-more-moves notice, and the flow
// from level to level. The views and windows on it reach it by named messages to its node. The keys
// stand for its buttons and, with a cursor over the board, for touches of the tiles.
class MainPage : public PageInterface {
  public:
    using Point = BoardCell;
    using Path = std::vector<Point>;
    using SortByLen = LinkBoard::SortByLen;

    // Tiles whose world centre lies strictly closer than this in x and y are under a world point.
    static constexpr float kTileHitHalfSize = 0.28f;
    // Free gems are paid for a visit of more than this many seconds to the promoted app.
    static constexpr int kEarnVisitSeconds = 15;
    // A flying score takes 1 s plus up to this much, after a start delay of up to this much.
    static constexpr float kFlightSpread = 0.5f;
    // Where flying scores land, design units.
    static constexpr float kScoreTargetX = 130;
    static constexpr float kScoreTargetY = 45;
    // The time bar moves left by this much when there is no shop button beside it.
    static constexpr float kTimerShiftWithoutShop = 10;

    // Editor data: templates.
    engine::Prefab<Tile> Tile_link;
    engine::Prefab<Norvane::Core::Display::MovieClip> ClearMc_link;
    engine::Prefab<FireCracker> FireCracker_link;
    engine::Prefab<FlyScore_style> FlyScore_link;
    engine::Prefab<ComboTip> ComboTip_link;
    engine::Prefab<LevelTipScript> LevelTip_link;
    engine::Prefab<NoMoreLink> Nomore_link;
    engine::Prefab<GameOverWin> GameOverWin_link;
    engine::Prefab<LevelCompleteWin> LevelComplete_link;
    engine::Prefab<Shop> Shop_link;
    engine::Prefab<PauseWin> PauseWin_link;
    engine::Prefab<BoardCursor> Cursor_link;
    // The windows open on the page.
    engine::Ref<LevelTipScript> LevelTipObj;
    engine::Ref<NoMoreLink> NomoreObj;
    engine::Ref<GameOverWin> GameOverWin_Obj;
    engine::Ref<LevelCompleteWin> LevelComplete_Obj;
    engine::Ref<Shop> ShopObj;
    engine::Ref<PauseWin> PauseWinObj;
    // The board cursor, from the first cursor key of a level on; it goes with the level's board.
    engine::Ref<BoardCursor> CursorObj;
    // Editor data: the page's own views.
    engine::Ref<GameScoreScript> Score_num;
    engine::Ref<GameScoreScript> Gem_num;
    // Where the number of the level being played is written, and what is written there now.
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> LevelTxt;
    engine::Ref<Norvane::Core::Fonts::ImageText> LevelLabel;
    engine::Ref<Norvane::Core::Display::SimpleButton> Frush_Button;
    engine::Ref<HammerScript> Humer_Button;
    engine::Ref<Norvane::Core::Display::SimpleButton> Search_Button;
    engine::Ref<Norvane::Core::Display::SimpleButton> PauseObj;
    engine::Ref<Norvane::Core::Display::SimpleButton> ShopButtom;
    engine::Ref<GameTimer> gameTimer;

    // Board geometry, set by InitMainUI.
    int xNum = 0;
    int yNum = 0;
    int xLen = 0;
    int yLen = 0;
    int tWidth = 0;
    int tHeight = 0;
    int mapWidth = 0;
    int mapHeight = 0;

    // The kind in each cell, index x + y * xLen; -1 empty. Nothing while a reshuffle rebuilds it.
    std::optional<std::vector<int>> mapData;
    // The tiles on the board by name; nothing while a reshuffle rebuilds it.
    std::optional<std::map<std::string, engine::Ref<Tile>>> TileMap;
    int endCount = 0;
    std::optional<Point> hintA;
    std::optional<Point> hintB;
    bool _isHint = false;
    int sufferNum = 0;
    int NoMoreTimes = 0;
    engine::Ref<Tile> selectA;
    engine::Ref<Tile> selectB;

    bool newRecord = false;
    bool Show_ad = false;
    int level_ad = 0;
    int Tmp_level = 1;
    int BeforeScore = 0;
    int tmpScore = 0;
    int BeforeHighScore = 0;
    int combConut = 1;
    float timer = 0;
    float combtimer = 0;
    bool can_select = false;
    bool isPause = true;
    bool isGameEnd = false;
    bool isWaring = false;
    bool _isGame = false;
    // A hammer is held, or its strike is on its way to a tile.
    bool _hammer_in_hand = false;
    // The open shop paused the bar, and its closing resumes it.
    bool shopPausedBar = false;
    std::vector<std::unique_ptr<LineEffect>> LineArrs;
    Level curLevel;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> mapSprite;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> hintSprite;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> scoresSprite;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> clearExoSprite;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> particleSprite;
    engine::Ref<Norvane::Core::Utils::Timer> lightTimer;

    // The run's play trace, handed over when the page is made; null when the run keeps none.
    PlayTrace* playTrace = nullptr;

    MainPage() = default;

    // Every game page the stage makes from now on writes what play does to the trace.
    static void TraceOn(Stage& stage, PlayTrace* trace);

    int level() const { return _level; }
    // Also sets the time bar's speed step: the level up to 11, 10 beyond.
    void setLevel(int value);
    int score() const { return _score; }
    // Credits points: the score display counts up and a beaten best is recorded.
    void setScore(int value);
    int levelHigh() const { return _levelHigh; }
    void setLevelHigh(int value);
    bool isPlay() const { return _isGame && can_select; }
    void setIsPlay(bool value);

    // Page lifecycle.
    void OnInit(int PAGE_INDEX) override;
    void OnShow(std::shared_ptr<engine::ParamMap> Para) override;
    void Dispose() override;
    bool Receive(std::string_view name, const engine::Variant& param) override;
    // Escape and P pause (Escape first puts back a hammer held by the keys), H hints, R reshuffles,
    // M and S switch music and sound; the arrows move the board cursor, Enter touches its tile and X
    // takes the hammer, which the next Enter or X drops on the cursor's tile. Each runs what the
    // button it stands for runs, so the same rules admit or refuse it.
    bool OnKey(engine::Key key) override;

    // Tile registry.
    static std::string FindName(int i, int j);
    void SetTile(const std::string& Name, Tile* g);
    Tile* GetTile(const std::string& Name) const;
    void RemoveTile(const std::string& Name);
    Tile* GetAnotherTile(const Tile* tmp) const;
    // The first tile whose world centre is within half a cell of a world point in x and y.
    Tile* GetTileByPostion(engine::Vec3 pos) const;

    // Cell access.
    int GetMapXY(int i, int j) const;
    static int Get2AryInt(const std::vector<Point>& tmpAry, int rowIndex, int colIndex);

    // Board building and the link search.
    void initMap(const std::vector<int>& ary_map);
    bool check1(int i, int j, int k) const;
    std::optional<std::vector<Point>> getTypeMap(int Type) const;
    // The shortest empty path between two cells, without the cells themselves; nothing when the two
    // cannot be linked.
    std::optional<Path> isLinkable(int ary_1, int ary_2, int ary_3, int ary_4) const;
    std::vector<Path> pathFilter(const std::vector<Path>& paths) const;
    std::optional<std::vector<Point>> getLink() const;
    void setHitTile(int Type);

    // Hint display.
    void CreateHint();
    void clearHint();

    // Reshuffle.
    void reflash();
    void SufferComplete(const std::string& Name, Tile* tile);

    // Level flow.
    void InitMainUI();
    void NextLevel();
    void reset(const Level* ary_level);
    void showLevelTip();
    // Writes "Level N" of the level being played in LevelTxt.
    void ShowLevelNumber();
    void LevelTipCloseHandle();
    void hideGamePlay();
    void showGamePlay();
    void ClearLevel();

    // Play.
    void selectTile(Tile* target_mc);
    bool checkAB(Tile* ary_tile1, Tile* ary_tile2);
    void linkErrorHandle();
    void flyScore(int Tmp, float pos_x, float pos_y, bool add);
    void FlyScoreEndHandle(Norvane::Core::Events::Event& e);
    void effect(const Path& points);
    void ShowComboTip(int tipNum);
    void doLightTimerEnd();
    void showExpAtPos(float xx, float yy, int Type);
    void GLdraw() override;
    void showNewRecord();

    // Ends.
    void timeOutHandle();
    void SaveLevel();
    void ShowGameOverHandle();
    void LevelComplete_Out();
    void GameOverWin_out();

    // Tools, pause, shop and the no-more-moves notice.
    bool CanyDrag(const std::string& Name);
    void ResumeGemsNum(const std::string& Name);
    void FrushBoard();
    void SearchHandle();
    void HumerToTile(Tile* tmp);
    void PauseHandle();
    void PauseWinCloseHandle(const std::string& Type);
    void ShowShopWin();
    void CloseShopWin(const std::string& Type);
    void showNoMoreUI();
    void CloseNoMore();

    // Whether the link flash is running.
    bool isFlashing() const;

  protected:
    // Settles the free-gem offer: armed on pause, paid on resume after a long enough visit.
    void OnApplicationPause(bool paused) override;

  private:
    // The cursor key: the first shows the cursor where it starts, each later one moves it a cell (and
    // a hammer held by the keys with it).
    void MoveCursor(int dx, int dy);
    // The cursor, shown first when it is not on the board yet; null (logged) without a template.
    BoardCursor* ShownCursor();
    // Where the cursor starts: on the selected tile, else on the first tile from the top left.
    Point CursorStart() const;
    // Enter, and X with the hammer held: what a press (or a hammer's release) on the cursor's cell does.
    void PressAtCursor();
    void HammerKey();

    // The named messages of the views and windows, unpacked.
    void ReceiveSelectTile(const engine::Variant& param);
    void ReceiveShowExpAtPos(const engine::Variant& param);
    void ReceiveRemoveTile(const engine::Variant& param);
    void ReceiveSufferComplete(const engine::Variant& param);
    // The operations that take nothing, or one text (a window's closing type), answer their message
    // as they are.
    template <void (MainPage::*Operation)()>
    void ReceivePlain(const engine::Variant&) {
        (this->*Operation)();
    }
    template <void (MainPage::*Operation)(const std::string&)>
    void ReceiveText(const engine::Variant& param) {
        (this->*Operation)(param.AsString().value_or(""));
    }

    // The cells as the board core holds them; an empty board while mapData is nothing.
    LinkBoard Board() const;
    // Writes a kind (or -1) to a cell of mapData.
    void SetMapXY(int i, int j, int kind);
    // The tile's cell.
    static Point CellOf(const Tile& tile);
    // A tile of a reshuffle and the tile whose cell and place it takes.
    struct ReshuffleMove {
        Tile* tile;
        const Tile* place;
    };
    // The moves of a reshuffle of these tiles, in the order the tiles set off.
    std::vector<ReshuffleMove> ReshuffleMoves(const std::vector<Tile*>& tiles) const;
    // Gems changed: saved and shown.
    void ShowGems();
    // The cost of a tool by name; nothing for an unknown tool.
    static std::optional<int> ToolCost(const std::string& Name);
    void PlaySound(int id, float delay = 0) const;
    void StopSound(int id) const;
    void ShowBannerAd() const;
    void HideBannerAd() const;
    void PauseTimer();
    void ResumeTimer();
    // A window over the board halts play: the banner shows, the board hides, the bar stops; resuming
    // undoes all three.
    void HaltPlay();
    void ResumePlay();
    float TimeLeft() const;
    // A fresh empty container added to the page, the old one of the slot disposed.
    void RenewContainer(engine::Ref<Norvane::Core::Display::DisplayObjectContainer>& slot, const char* name);
    // Credits the points of the scores still flying and ends their flights.
    void LandFlyingScores();
    // Stores the run's score as the mode's best when it beats the stored one.
    void KeepBestScore() const;
    // The tile registered at a hint cell; null without the cell or the tile.
    Tile* HintTile(const std::optional<Point>& cell) const;
    // Both hint cells hold a tile on the board.
    bool HintCanLight() const;
    void BackToMenu();
    // A window from its template, put on the page where the template places it and held in `slot`;
    // null (logged) without a template.
    template <class W>
    W* OpenWindow(const engine::Prefab<W>& link, engine::Ref<W>& slot);
    template <class W>
    static void CloseWindow(engine::Ref<W>& slot);

    // Writes to the run's play trace, when it has one, as write(trace, game time of the frame).
    template <class Write>
    void Trace(Write write) const {
        if (playTrace != nullptr) {
            write(*playTrace, scene().time());
        }
    }
    // The board for the trace; a disagreement with the tiles on screen is logged.
    LinkBoard TracedBoard() const;
    void TraceGems(std::string_view why) const;

    int _level = 1;
    int _score = 0;
    int _levelHigh = 0;
};
