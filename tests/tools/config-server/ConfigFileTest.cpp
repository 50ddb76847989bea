/*
 * Loads configuration files into a SQLite store and checks what the store holds afterwards. The
 * fixture gives each test its own folder and database, and Load writes a text to one fixed file
 * name before handing it to ConfigFile. A second Load in a test therefore replaces the file but
 * meets the rows the first one stored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/TempFolder.h"
#include "tools/config-server/ConfigFile.h"
#include "tools/config-server/SqliteStorage.h"

namespace {

class ConfigFileTest : public testing::Test {
  protected:
    void SetUp() override {
        storage_ = config_server::SqliteStorage::Open(folder_.path() / "server.db");
        ASSERT_NE(storage_, nullptr);
    }

    bool Load(const std::string& text) {
        const std::filesystem::path file = folder_.path() / "config.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the load reads it.
        std::ofstream(file) << text;
        return config_server::ConfigFile::Load(file, *storage_);
    }

    // Declared before the storage so that it is destroyed after it, once the database is closed.
    engine::TempFolder folder_;
    std::unique_ptr<config_server::SqliteStorage> storage_;
};

TEST_F(ConfigFileTest, TheDemoConfigurationLoadsForTheGamesApp) {
    ASSERT_TRUE(config_server::ConfigFile::Load(TWINPAWS_DEMO_CONFIG, *storage_));
    for (const char* phoneType : {"android", "iphone"}) {
        const auto config = storage_->FindConfig(33, phoneType).value;
        ASSERT_TRUE(config) << phoneType;
        EXPECT_EQ(config->tuiRate, 10);
        EXPECT_EQ(config->tuiIcon, "hopgarden");
        EXPECT_EQ(config->flowTuiIcon, "hopgarden");
        // The floating icon's text is drawn in font2, which has capitals, digits and ",.!? " only.
        EXPECT_EQ(config->flowAppInfo.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789,.!? "),
                  std::string::npos);
    }
}

TEST_F(ConfigFileTest, AnOlderFileKeepsTheNewerConfiguration) {
    ASSERT_TRUE(
        Load(R"({"apps": [{"appId": 5, "phoneType": "android", "CongfigVersion": 3, "TuiRate": 4}]})"));
    // An older version is no error: the load succeeds, yet version 2 does not displace version 3,
    // so the rate stays 4 and not 9.
    ASSERT_TRUE(
        Load(R"({"apps": [{"appId": 5, "phoneType": "android", "CongfigVersion": 2, "TuiRate": 9}]})"));
    EXPECT_EQ(storage_->FindConfig(5, "android").value->tuiRate, 4);
}

TEST_F(ConfigFileTest, AMalformedFileStoresNothing) {
    // The fourth text opens with a complete entry for app 5 and fails only at its second, so it
    // shows that a load stores either all of its entries or none.
    const char* files[] = {
        "not json",
        R"([])",
        R"({"apps": {}})",
        R"({"apps": [{"appId": 5, "phoneType": "android", "CongfigVersion": 1}, {"appId": 6}]})",
        R"({"apps": [{"appId": 5, "phoneType": "desktop", "CongfigVersion": 1}]})",
        R"({"apps": [{"appId": -1, "phoneType": "android", "CongfigVersion": 1}]})",
        R"({"apps": [{"appId": 5, "phoneType": "android"}]})",
        R"({"apps": [{"appId": 5, "phoneType": "android", "CongfigVersion": 0}]})",
        R"({"apps": [{"appId": 5, "phoneType": "android", "CongfigVersion": 1, "TuiRate": 11}]})",
        R"({"apps": [{"appId": 5, "phoneType": "android", "CongfigVersion": 1, "Gems": "20"}]})",
        R"({"apps": [{"appId": 5, "phoneType": "android", "CongfigVersion": 1, "TuiIcon": 7}]})",
    };
    for (const char* text : files) {
        EXPECT_FALSE(Load(text)) << text;
    }
    // The texts share one storage, so a single lookup after the loop catches an entry for app 5 on
    // android left by any of them.
    EXPECT_FALSE(storage_->FindConfig(5, "android").value);
    EXPECT_FALSE(config_server::ConfigFile::Load(folder_.path() / "missing.json", *storage_));
}

}  // namespace
