/*
 * Checks the installation id and the facts read from the scene. The id is kept in a file of its
 * own under the data root, so the tests build several DeviceFacts over the same folder to see
 * whether it is found again, and over different folders to see whether it differs. The file is
 * written in the background, so a test must drain that work before it looks at the disk or damages
 * the file.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Random.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DataFolder;
using engine::DeviceFacts;

class DeviceFactsTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // The size comes back as the screen width and height in the last test.
    HeadlessWorld world{720, 1280};
};

TEST_F(DeviceFactsTest, TheInstallationIdIsMadeOnceAndOutlivesDeletingThePreferences) {
    DataFolder data(folder.path());
    const std::string id = DeviceFacts(data, world.scene).installationId();
    EXPECT_TRUE(DeviceFacts::IsWellFormedId(id)) << id;
    // Index 14 is the first character of the third group: 8 digits, a hyphen, 4 digits and a
    // hyphen come before it.
    EXPECT_EQ(id[14], '4');                                          // a random (version 4) identifier
    EXPECT_TRUE(data.background().Drain(std::chrono::seconds(10)));  // the file is written off the frame
    EXPECT_EQ(engine::AtomicFile::Read(data.root() / DeviceFacts::kIdFileName, 100), id);
    EXPECT_EQ(std::filesystem::status(data.root() / DeviceFacts::kIdFileName).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    engine::PreferenceStore(data.preferencesFile()).DeleteAll();
    // A new DeviceFacts has to find the id again, and with the preferences deleted it can only
    // come from the id's own file.
    EXPECT_EQ(DeviceFacts(data, world.scene).installationId(), id);
    EXPECT_TRUE(world.log.Lines().empty());
}

TEST_F(DeviceFactsTest, IdsDoNotFollowTheSeedableGameRandomSource) {
    TempFolder other;
    // The same seed is set before each id, so ids drawn from the shared source would be equal. The
    // second folder matters too: in the first one the stored id would simply be read back.
    engine::Random::Shared().Seed(7);
    const std::string first = DeviceFacts(DataFolder(folder.path()), world.scene).installationId();
    engine::Random::Shared().Seed(7);
    const std::string second = DeviceFacts(DataFolder(other.path()), world.scene).installationId();
    EXPECT_NE(first, second);
}

TEST_F(DeviceFactsTest, ADamagedIdFileIsReplacedWithALogLine) {
    DataFolder data(folder.path());
    // Damage of four kinds: empty, plain text, 36 hexadecimal digits without hyphens, so the
    // length alone is right, and the right shape in upper case.
    for (const char* damaged :
         {"", "not an id", "0123456789abcdef0123456789abcdef0123", "01234567-89AB-4DEF-8123-456789ABCDEF"}) {
        SCOPED_TRACE(damaged);
        std::ofstream(data.root() / DeviceFacts::kIdFileName, std::ios::trunc) << damaged;
        world.log.Clear();
        const std::string id = DeviceFacts(data, world.scene).installationId();
        EXPECT_TRUE(DeviceFacts::IsWellFormedId(id));
        EXPECT_EQ(world.log.Lines().size(), 1u);
        // The replacement must be the id from now on, not a new one for each DeviceFacts.
        EXPECT_EQ(DeviceFacts(data, world.scene).installationId(), id);
        EXPECT_TRUE(data.background().Drain(std::chrono::seconds(10)));  // before the next damage
    }
}

TEST_F(DeviceFactsTest, ScreenAndLocalTimeComeFromTheSceneAndItsCalendar) {
    world.Frames(1);
    world.calendar.setUtcOffsetSeconds(3600);
    // 23:30:05 UTC plus 3600 seconds is 00:30:05 on the 24th, so the offset has to carry into the
    // date and not just the hour.
    world.calendar.SetUtc(2026, 12, 23, 23, 30, 5);
    const DeviceFacts facts(DataFolder(folder.path()), world.scene);
    EXPECT_EQ(facts.platform(), engine::PlatformKind::Desktop);
    EXPECT_EQ(facts.screenWidth(), 720);
    EXPECT_EQ(facts.screenHeight(), 1280);
    const engine::LocalDateTime now = facts.LocalNow();
    EXPECT_EQ((std::array<int, 6>{now.year, now.month, now.day, now.hour, now.minute, now.second}),
              (std::array<int, 6>{2026, 12, 24, 0, 30, 5}));
}

}  // namespace
