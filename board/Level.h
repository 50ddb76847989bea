#pragma once

#include <vector>

// One level's parameters and its drawn layout. mapData holds one entry per interior board cell in
// row-major order (x fastest): a tile kind from 0 to GameConfig::typeNum - 1, or -1 for an empty cell.
struct Level {
    int ad = 0;
    int levelNum = 0;
    std::vector<int> mapData;
    float allTime = 0.0f;
    float startTime = 0.0f;
    float addTime = 0.0f;
    int gemNum = 0;
    int timeSpeed = 0;
};
