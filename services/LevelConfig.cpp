/*
 * Builds the table of thumbnail positions and stretches it until it covers the level count, by
 * appending copies of pages it already holds.
 */
#include "services/LevelConfig.h"

#include "engine/base/Log.h"

void LevelConfig::init() {
    map = {{"156|160", "314|160", "471|160", "637|160", "156|320", "314|320", "471|320", "637|320"}};
}

void LevelConfig::SetMapLength() {
    // A non-zero mapLength ends later calls at once, so total_level has to be set before the first
    // call on a filled table.
    if (mapLength != 0) {
        return;
    }
    int index = -1;
    // A table without positions can never reach the level count.
    while (GetMapTotalCount() > 0 && GetMapTotalCount() < total_level) {
        ++index;
        if (index >= static_cast<int>(map.size())) {
            index = 0;
        }
        AddToMap(index);
    }
    // With 20 levels and one page of 8, the count goes 8, 16, 24 and mapLength becomes 24.
    mapLength = GetMapTotalCount();
}

int LevelConfig::GetMapTotalCount() {
    int total = 0;
    for (const std::vector<std::string>& page : map) {
        total += static_cast<int>(page.size());
    }
    return total;
}

void LevelConfig::AddToMap(int Index) {
    if (Index < 0 || Index >= static_cast<int>(map.size())) {
        engine::Log::Warning("level map has no page " + std::to_string(Index));
        return;
    }
    // Copied before the append, which may move the pages.
    std::vector<std::string> page = map[static_cast<std::size_t>(Index)];
    map.push_back(std::move(page));
}
