#pragma once

#include <optional>
#include <string>
#include <vector>

// Game-wide settings read everywhere: page indexes, modes, board geometry, scoring, tool costs and sound
// ids. Values that other parts of the game change at run time are plain statics; the rest are constants.
class GameConfig {
  public:
    // Does nothing: the values exist from first use. Kept so start-up can name the step explicitly.
    static void init() {}

    static constexpr int MENU_INDEX = 1;
    static constexpr int MAIN_INDEX = 2;
    static constexpr int HELP_INDEX = 3;
    static constexpr int HIGH_INDEX = 4;

    inline static int Platform = 1;
    inline static int SaveServiceType = 1;
    inline static int GEMNUM = 0;
    inline static int SIGNINGEMNUM = 2;
    inline static bool GEMCHANGE = false;
    inline static bool openEarn = false;
    inline static bool canEarn = false;
    // The player data store's clock (whole seconds) when the player left for the promoted app.
    inline static int opentime = 0;
    static constexpr int earnGems = 5;
    inline static std::string LocalConfig;
    inline static std::optional<std::vector<int>> levelList;

    static constexpr int ClassicMode = 1;
    static constexpr int InfiniteMode = 2;
    inline static int GameMode = InfiniteMode;
    static constexpr int InfiniteMaxTime = 150;

    static constexpr int typeNum = 21;
    static constexpr int xNum = 8;
    static constexpr int yNum = 10;
    static constexpr int tileWidth = 56;
    static constexpr int tileHeigh = 56;
    static constexpr float combtimer = 1.6f;
    static constexpr int mapX = -12;
    inline static int mapY = 90;
    static constexpr float LightTime = 0.2f;
    static constexpr int baseAddScore = 10;
    static constexpr int LevelMinGems = 2;
    static constexpr int Frush_UseNum = 2;
    static constexpr int Humber_UseNum = 1;
    static constexpr int Bomb_UseNum = 1;
    static constexpr int Search_UseNum = 1;

    static constexpr int ButtonClip = 1;
    static constexpr int SelectClip = 2;
    static constexpr int ErrorSelect = 3;
    static constexpr int LightClip = 4;
    static constexpr int petRemoveClip = 5;
    static constexpr int NoMoreClip = 6;
    static constexpr int WinClip = 7;
    static constexpr int OverClip = 8;
    static constexpr int HintClip = 9;
    static constexpr int HumerClip = 10;
    static constexpr int Fireworks1Clip = 11;
    static constexpr int Fireworks2Clip = 12;
    static constexpr int Fireworks3Clip = 13;
};
