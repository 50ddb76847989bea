#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/Level.h"

namespace engine {
class ParamMap;
}

// The level table: map templates and classic level records, and the builders that turn a level number
// into a Level with a freshly drawn layout. Every draw comes from engine::Random::Shared().
class LevelData {
  public:
    // A map template lists the interior cells like Level::mapData; 1 puts a tile in the cell, anything
    // else leaves it empty.
    using MapTemplate = std::vector<int>;

    inline static int levelNum = 1;
    // Records are shared so that a holder keeps its record even if the table is rebuilt.
    inline static std::optional<std::vector<std::shared_ptr<Level>>> levels;
    inline static std::shared_ptr<engine::ParamMap> configOptions;
    inline static int startLevel = 1;
    inline static std::vector<int> alltimes;
    inline static std::vector<int> startTimes;
    inline static std::vector<int> timeSpeeds;
    inline static std::vector<int> addTimes;
    inline static std::vector<int> gemNums;
    inline static std::vector<int> ads;
    inline static float errorTime = 0.4f;
    inline static std::optional<std::vector<int>> extMapData;
    inline static std::vector<MapTemplate> map;

    // Fills the built-in table (one full-board template, one classic level). Records built from an
    // earlier table are dropped so the next getLevel builds them from this one.
    static void init();
    // Appends one record per template index, built from the per-level lists.
    static void initLevel();
    // The classic record of a level number (record 1 beyond the table) with a new layout; the same
    // record on every call. Null, with a log line, when the table has no such record.
    static std::shared_ptr<Level> getLevel(int ary_num);
    // A new infinite-mode level: 150 s bar, 0.5 s per combo step, 14 + Num kinds capped at typeNum.
    static Level getLevelOfInfinite(int Num);
    // Template number index, counted from 1; nothing when the table has no such template.
    static std::optional<MapTemplate> getMap(int index);
    // m distinct numbers from 0 to n - 1 in draw order; nothing when m > n.
    static std::optional<std::vector<int>> getRandom(int m, int n);
    // A layout for the level: its template with tile pairs of the drawn kinds scattered over the tile cells.
    static std::vector<int> creatMap(const Level& ary_1);

  private:
    static std::vector<int> DrawKinds(const Level& level);
    static std::vector<int> DealPairs(const MapTemplate& layoutTemplate, const std::vector<int>& kinds);
    static std::vector<int> Scatter(const MapTemplate& layoutTemplate, std::vector<int> deal);
};
