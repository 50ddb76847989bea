/*
 * Changes shared state in the configuration, level, display, service and random-number holders,
 * then checks that one RunState::Reset undoes it all. Tests that share a process rely on this, as
 * a value left over from one would alter the next. A new piece of shared state needs both a
 * changed value before the second reset and a check after it.
 */
#include "pages/RunState.h"

#include <gtest/gtest.h>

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
#include "tests/support/RecordingChannel.h"

namespace {

using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::FrameworkSettings;
using Norvane::Core::Display::ScreenAdaptation;

// Whatever a run or a test left behind, the reset brings back a fresh process's state.
TEST(RunStateTest, PutsEveryHolderBackAsAFreshProcessHasIt) {
    RunState::Reset();
    // Taken right after a reset, as the value to expect after the next one. The range of about a
    // billion makes a chance match very unlikely.
    const std::uint64_t firstDraw = engine::Random::Shared().Range(0, 1 << 30);

    // Every value set here differs from the one expected below; a value equal to its default would
    // pass even if the reset missed it.
    GameConfig::GEMNUM = 77;
    GameConfig::GameMode = GameConfig::ClassicMode;
    GameConfig::levelList = std::vector<int>{1, 2};
    LevelData::startLevel = 9;
    LevelData::gemNums = {4, 5};
    LevelConfig::unlock_level = 3;
    CoordinateSystem::Flash_Clip_width = 700;
    ScreenAdaptation::canDraw = true;
    FrameworkSettings::ScreenMode = FrameworkSettings::LANDSCAPE;
    GameData::IsDebug = true;
    GameData::getInstance().earn_gem = 1;
    PageInterface::ExistImageArr = {"icon"};
    RecordingChannel activity;
    AndroidInterface::currentActivity = &activity;
    engine::Random::SeedStreams(42);

    RunState::Reset();
    EXPECT_EQ(GameConfig::GEMNUM, 0);
    EXPECT_EQ(GameConfig::GameMode, GameConfig::InfiniteMode);
    EXPECT_FALSE(GameConfig::levelList.has_value());
    EXPECT_EQ(LevelData::startLevel, 1);
    EXPECT_TRUE(LevelData::gemNums.empty());
    EXPECT_EQ(LevelConfig::unlock_level, LevelConfig::kNoLevel);
    EXPECT_EQ(CoordinateSystem::Flash_Clip_width, 0);
    EXPECT_FALSE(ScreenAdaptation::canDraw);
    EXPECT_EQ(FrameworkSettings::ScreenMode, FrameworkSettings::PORTRAIR);
    EXPECT_FALSE(GameData::IsDebug);
    EXPECT_EQ(GameData::getInstance().earn_gem, 0);  // a fresh store
    EXPECT_TRUE(PageInterface::ExistImageArr.empty());
    EXPECT_EQ(AndroidInterface::currentActivity, nullptr);
    // Equal only if the reset also rewinds the shared generator, which the seeding with 42 and the
    // first draw had moved on.
    EXPECT_EQ(engine::Random::Shared().Range(0, 1 << 30), firstDraw);
    // No window was opened here, so these two checks cover the state of the id pool after a reset,
    // not the return of ids in use.
    EXPECT_EQ(WindowsBase::FreeIds().size(), static_cast<std::size_t>(WindowsBase::kAutoIdCount));
    EXPECT_EQ(WindowsBase::GetWinNum(), 0);
}

}  // namespace
