/*
 * Builds level records and deals their random tile layouts. init fills parallel parameter tables
 * and drops the built records, which getLevel rebuilds through initLevel when next asked.
 * getLevelOfInfinite computes its record from the level number instead of the tables. Both end in
 * creatMap, which draws the kinds, deals them out in pairs and scatters the deal over a map
 * template.
 */
#include "board/LevelData.h"

#include <algorithm>
#include <string>

#include "config/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace {

// Marks a cell of a map template that takes a tile. Layouts use other values: a kind from 0 up, or
// kEmptyCell.
constexpr int kTileCell = 1;
constexpr int kEmptyCell = -1;

int DrawBelow(int bound) {
    return engine::Random::Shared().Range(0, bound);
}

// Removes and returns the element at a uniformly drawn position, keeping the order of the rest.
int TakeRandom(std::vector<int>& pool) {
    // The pool must not be empty; getRandom draws no more values than it put in, and Scatter tests
    // for an empty deal first.
    const auto position = pool.begin() + DrawBelow(static_cast<int>(pool.size()));
    const int value = *position;
    pool.erase(position);
    return value;
}

}  // namespace

void LevelData::init() {
    map = {MapTemplate(GameConfig::xNum * GameConfig::yNum, kTileCell)};
    alltimes = {20};
    startTimes = {15};
    timeSpeeds = {1000};
    addTimes = {2};
    gemNums = {25};
    ads = {0};
    // The level count follows the templates, so the parameter tables need an entry for each
    // template.
    levelNum = static_cast<int>(map.size());
    levels.reset();
}

void LevelData::initLevel() {
    if (!levels) {
        levels.emplace();
    }
    // The shortest table sets the limit, so no table is read past its end. With three levels but
    // only two start times, two records are built and the third is reported.
    const std::size_t listed = std::min(
        {alltimes.size(), startTimes.size(), timeSpeeds.size(), addTimes.size(), gemNums.size(), ads.size()});
    for (int i = 0; i < levelNum; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (index >= listed) {
            engine::Log::Warning("LevelData: level " + std::to_string(i + 1) +
                                 " has no parameters in the table; its record is not built");
            return;
        }
        auto record = std::make_shared<Level>();
        record->levelNum = i + 1;
        record->allTime = static_cast<float>(alltimes[index]);
        record->startTime = static_cast<float>(startTimes[index]);
        record->timeSpeed = timeSpeeds[index];
        record->addTime = static_cast<float>(addTimes[index]);
        record->gemNum = gemNums[index];
        record->ad = ads[index];
        // Records are appended, so this is to run once per init; getLevel calls it only while
        // levels is unset.
        levels->push_back(std::move(record));
    }
}

std::shared_ptr<Level> LevelData::getLevel(int ary_num) {
    if (!levels) {
        levels.emplace();
        initLevel();
    }
    // A number past the last level falls back to the first one: with one level, 5 gives index 0.
    // Zero gives -1 and ends in the warning below.
    const int index = ary_num > levelNum ? 0 : ary_num - 1;
    if (index < 0 || index >= static_cast<int>(levels->size())) {
        engine::Log::Warning("LevelData: no level record for level " + std::to_string(ary_num));
        return nullptr;
    }
    const std::shared_ptr<Level>& record = (*levels)[static_cast<std::size_t>(index)];
    // The record is shared and gets a new layout on each call, so a pointer kept from an earlier
    // call sees its mapData change too.
    record->mapData = creatMap(*record);
    return record;
}

Level LevelData::getLevelOfInfinite(int Num) {
    Level level;
    level.levelNum = Num;
    level.addTime = 0.5f;
    // Level 1 asks for 15 kinds and each level adds one, until typeNum caps it.
    level.gemNum = std::min(Num + 14, GameConfig::typeNum);
    level.allTime = static_cast<float>(GameConfig::InfiniteMaxTime);
    level.startTime = static_cast<float>(GameConfig::InfiniteMaxTime);
    level.ad = 0;
    level.timeSpeed = 0;
    level.mapData = creatMap(level);
    return level;
}

std::optional<LevelData::MapTemplate> LevelData::getMap(int index) {
    if (index < 1 || index > static_cast<int>(map.size())) {
        return std::nullopt;
    }
    return map[static_cast<std::size_t>(index - 1)];
}

// Draws m different values from 0 to n - 1, in draw order, since each one leaves the pool when
// taken. With m equal to n the result is a shuffle of them all.
std::optional<std::vector<int>> LevelData::getRandom(int m, int n) {
    if (n < m) {
        return std::nullopt;
    }
    std::vector<int> pool;
    for (int value = 0; value < n; ++value) {
        pool.push_back(value);
    }
    std::vector<int> drawn;
    for (int i = 0; i < m; ++i) {
        drawn.push_back(TakeRandom(pool));
    }
    return drawn;
}

std::vector<int> LevelData::creatMap(const Level& ary_1) {
    // Classic levels each use the template of their own number; other modes use the last template,
    // whatever the level number.
    const int templateNum = GameConfig::GameMode == GameConfig::ClassicMode ? ary_1.levelNum : levelNum;
    const std::optional<MapTemplate> layoutTemplate = getMap(templateNum);
    if (!layoutTemplate) {
        engine::Log::Warning("LevelData: no map template " + std::to_string(templateNum) + " for level " +
                             std::to_string(ary_1.levelNum));
        return {};
    }
    return Scatter(*layoutTemplate, DealPairs(*layoutTemplate, DrawKinds(ary_1)));
}

// A level may ask for more kinds than exist (the built-in classic record asks for 25 of 21); it then
// gets every kind, so its layout only holds kinds that have art.
std::vector<int> LevelData::DrawKinds(const Level& level) {
    const int kindCount = std::clamp(level.gemNum, 0, GameConfig::typeNum);
    if (kindCount != level.gemNum) {
        engine::Log::Warning("LevelData: level " + std::to_string(level.levelNum) + " asks for " +
                             std::to_string(level.gemNum) + " tile kinds; " + std::to_string(kindCount) +
                             " are drawn");
    }
    // The clamp keeps kindCount within typeNum, so getRandom returns a value here.
    return *getRandom(kindCount, GameConfig::typeNum);
}

// kinds[0], kinds[0], kinds[1], kinds[1], ... over the tile cells, repeating the kinds in draw order.
// A last tile cell without a partner gets no kind, so every kind stays in even number.
std::vector<int> LevelData::DealPairs(const MapTemplate& layoutTemplate, const std::vector<int>& kinds) {
    std::vector<int> deal;
    const int tileCells =
        static_cast<int>(std::count(layoutTemplate.begin(), layoutTemplate.end(), kTileCell));
    if (kinds.empty()) {
        if (tileCells > 0) {
            engine::Log::Warning("LevelData: no tile kinds drawn; the map template's tile cells stay empty");
        }
        return deal;
    }
    const int pairCount = tileCells / 2;
    for (int k = 0; k < pairCount; ++k) {
        // The kinds start over when they run out: six tile cells and kinds 4 and 9 deal 4, 4, 9,
        // 9, 4, 4. The modulo relies on the return above for empty kinds.
        const int kind = kinds[static_cast<std::size_t>(k) % kinds.size()];
        deal.push_back(kind);
        deal.push_back(kind);
    }
    if (tileCells % 2 != 0) {
        engine::Log::Warning(
            "LevelData: map template has an odd number of tile cells; the last one stays empty");
    }
    return deal;
}

// Each tile cell takes a random remaining entry of the deal; once the deal is used up, cells stay empty.
std::vector<int> LevelData::Scatter(const MapTemplate& layoutTemplate, std::vector<int> deal) {
    std::vector<int> layout;
    layout.reserve(layoutTemplate.size());
    for (const int cell : layoutTemplate) {
        // The layout keeps the template's length and order. The deal is a by-value parameter
        // because each draw removes an entry; with five tile cells it holds four, so the fifth
        // stays empty.
        layout.push_back(cell == kTileCell && !deal.empty() ? TakeRandom(deal) : kEmptyCell);
    }
    return layout;
}
