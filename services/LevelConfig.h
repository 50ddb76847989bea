#pragma once

#include <string>
#include <vector>

// The level unlock state and the positions of level thumbnails, one inner list per screen page. A
// position is the x coordinate, "|" and the y coordinate, in design units. The player data store keeps
// the unlock fields; nothing sets total_level yet, so it stays 0.
class LevelConfig {
  public:
    static constexpr int kNoLevel = -1;

    inline static int curentPageMaxIndex = 1;
    inline static int min_level = 8;
    inline static int total_level = 0;
    inline static int unlock_level = kNoLevel;
    inline static int before_level = kNoLevel;
    inline static int current_level = kNoLevel;
    inline static int map_num = 1;
    inline static std::vector<std::vector<std::string>> map;
    inline static int mapLength = 0;

    // One page of eight positions in two rows of four.
    static void init();
    // Once: extends map by copies of its pages, in turn, until it holds a position for every level.
    static void SetMapLength();
    // The number of positions over all pages.
    static int GetMapTotalCount();
    // Appends a copy of page Index; an index outside the table writes a log line and adds nothing.
    static void AddToMap(int Index);
};
