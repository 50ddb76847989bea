/*
 * Returns the game's process-wide state to its starting point, so that consecutive runs in one
 * process do not influence each other. At process start a table records a copy of each listed
 * static, and Reset writes those copies back. State that sits behind a class's own functions, such
 * as window ids, tweens and random streams, is cleared by calls after that. A new mutable static
 * with game state has to join the table, or its last value leaks into the next run.
 */
#include "pages/RunState.h"

#include <functional>
#include <vector>

#include "board/LevelData.h"
#include "config/GameConfig.h"
#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/base/Random.h"
#include "pages/PageInterface.h"
#include "pages/WindowsBase.h"
#include "services/AndroidInterface.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/ServerAddress.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"
#include "tween/uTween.h"

using Norvane::Core::uTween;
using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::FrameworkSettings;
using Norvane::Core::Display::ScreenAdaptation;

namespace {

// A mutable static and the value it held when the process started. Every static kept here is
// initialised with a constant, so its start value is in place before any code of the process runs.
class Kept {
  public:
    // The constructor is deliberately not explicit: it lets the table name the statics directly
    // and converts each one to a Kept. The lambda holds the static by reference and its start
    // value by copy, so a static that began at 3 and now holds 8 goes back to 3, however often
    // Restore runs.
    template <class T>
    Kept(T& field) : restore_([&field, start = field] { field = start; }) {}
    void Restore() const { restore_(); }

  private:
    // Hiding the field's type in a function lets numbers, flags, strings and containers share one
    // vector.
    std::function<void()> restore_;
};

// Taken while the process starts, before anything can change them.
const std::vector<Kept> kKeptStatics{
    GameConfig::Platform,
    GameConfig::SaveServiceType,
    GameConfig::GEMNUM,
    GameConfig::SIGNINGEMNUM,
    GameConfig::GEMCHANGE,
    GameConfig::openEarn,
    GameConfig::canEarn,
    GameConfig::opentime,
    GameConfig::LocalConfig,
    GameConfig::levelList,
    GameConfig::GameMode,
    GameConfig::mapY,
    LevelData::levelNum,
    LevelData::levels,
    LevelData::configOptions,
    LevelData::startLevel,
    LevelData::alltimes,
    LevelData::startTimes,
    LevelData::timeSpeeds,
    LevelData::addTimes,
    LevelData::gemNums,
    LevelData::ads,
    LevelData::errorTime,
    LevelData::extMapData,
    LevelData::map,
    LevelConfig::curentPageMaxIndex,
    LevelConfig::min_level,
    LevelConfig::total_level,
    LevelConfig::unlock_level,
    LevelConfig::before_level,
    LevelConfig::current_level,
    LevelConfig::map_num,
    LevelConfig::map,
    LevelConfig::mapLength,
    CoordinateSystem::Engine_DesignWidth,
    CoordinateSystem::Engine_DesignHeight,
    CoordinateSystem::Flash_DesignWidth,
    CoordinateSystem::Flash_DesignHeight,
    CoordinateSystem::Engine_Clip_Width,
    CoordinateSystem::Engine_Clip_Height,
    CoordinateSystem::Flash_Clip_width,
    CoordinateSystem::Flash_Clip_height,
    ScreenAdaptation::width,
    ScreenAdaptation::height,
    ScreenAdaptation::clip_engine_height,
    ScreenAdaptation::clip_flash_height,
    ScreenAdaptation::clip_engine_width,
    ScreenAdaptation::clip_flash_width,
    ScreenAdaptation::maxRatio,
    ScreenAdaptation::MainAdShowRatio,
    ScreenAdaptation::AdaptionMainRatio,
    ScreenAdaptation::curPage,
    ScreenAdaptation::canDraw,
    FrameworkSettings::ScreenMode,
    FrameworkSettings::IsDebug,
    FrameworkSettings::ShowMainAd,
    FrameworkSettings::AdaptionMain,
    GameData::IsDebug,
    PageInterface::ExistImageArr,
    PageInterface::CurDownloadIconName,
    AndroidInterface::currentActivity,
    ServerAddress::ImageHost,
    ServerAddress::BasePort,
    ServerAddress::ConfigHost,
    UHttp::LocalData,
};

}  // namespace

void RunState::Reset() {
    // The table is only read here, so the start values survive and Reset can be called again.
    for (const Kept& field : kKeptStatics) {
        field.Restore();
    }
    // Dropping the instance discards the player data in memory; pointers to the old object must
    // not be used after this.
    GameData::DropInstance();
    // With both arguments null, the preference store and the calendar are detached and have to be
    // attached again before a run uses them.
    publicMethods::Attach(nullptr, nullptr);
    WindowsBase::FreeAllIds();
    uTween::ClearRegistry();
    // Seeding with the start seed makes the same sequence of draws give the same numbers in each
    // run.
    engine::Random::SeedStreams(engine::Random::kStartSeed);
}
