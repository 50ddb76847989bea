// The game's own requests and downloads against the reference server on 127.0.0.1, on each storage:
// registration and its gems, the online configuration's rules, restored progress, the throttle and
// the icon cache.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "config/GameConfig.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/base/RgbaImage.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PngCodec.h"
#include "engine/scene/Node.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/PhoneInterface.h"
#include "services/PreferenceKey.h"
#include "services/ServerAddress.h"
#include "services/UHttp.h"
#include "services/publicMethods.h"
#include "tests/services/StoreFixture.h"
#include "tests/tools/config-server/StorageBackend.h"
#include "tools/config-server/ConfigServer.h"

namespace {

using config_server::AppConfig;
using config_server::ConfigServer;
using Norvane::Core::Events::EventHandlerFunction;

constexpr int kAppId = 33;
constexpr int kWelcomeGems = 20;
constexpr const char* kDeviceId = "6a0b3c1e-52f4-4d7a-8e90-1b2c3d4e5f60";

// The configuration the server holds for the game at a version.
AppConfig Configuration(int version) {
    AppConfig config;
    config.version = version;
    config.gems = kWelcomeGems;
    config.iosid = "com.example.twinpaws";
    config.updateVer = version;
    config.submitCha = 2;
    config.tuiRate = 10;
    config.tuiIcon = "hopgarden";
    config.tuiAppId = "com.example.hopgarden";
    config.iadShow = 1;
    config.iadUnit = "ca-unit-0123456789";
    config.flowAppInfo = "HOP GARDEN";
    config.flowTuiIcon = "hopgarden";
    config.flowTuiAppleId = "com.example.hopgarden.flow";
    return config;
}

// Counts the reads of one download that ended, either way.
class ReadOutcome final : public engine::Behaviour {
  public:
    void Done() { ++completed; }
    void Failed() { ++failed; }

    int completed = 0;
    int failed = 0;
};

class GameOnServerTest : public StoreFixture, public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        backend_ = std::make_unique<StorageBackend>(GetParam());
        ASSERT_TRUE(backend_->ready()) << backend_->problem();
        storage_ = backend_->Open();
        ASSERT_NE(storage_, nullptr);
        ASSERT_EQ(storage_->StoreConfig(kAppId, "android", Configuration(1)),
                  config_server::ConfigStore::Replaced);
        icons_ = folder.path() / "icons";
        std::filesystem::create_directories(icons_);
        const auto png =
            engine::PngCodec::Encode(engine::RgbaImage{2, 2, std::vector<std::uint8_t>(16, 200)});
        ASSERT_TRUE(png);
        ASSERT_TRUE(engine::AtomicFile::Write(icons_ / "hopgarden.png", *png));
        server_ = std::make_unique<ConfigServer>(
            *storage_,
            config_server::ConfigServerOptions{.basePort = 0, .iconFolder = icons_, .readTimeoutSeconds = 1});
        ASSERT_TRUE(server_->Start());
        StartOnServer();
    }
    // The game's HTTP clients go first: the connections they keep open would hold the server's stop
    // for its keep-alive time.
    void TearDown() override {
        if (PhoneInterface* bridge = bridge_.get()) {
            bridge->node().Destroy();
            world.Frames(1);
        }
        server_.reset();
        RunState::Reset();
    }

    GameData& store() { return GameData::getInstance(); }
    std::string Host() const { return "http://127.0.0.1:" + std::to_string(server_->basePort()) + "/"; }

    // A start of the game on the current preference file, with the server named for the run as
    // --server names it and a fresh bridge, on the installation's one device id.
    void StartOnServer() {
        if (PhoneInterface* old = bridge_.get()) {
            old->node().Destroy();
            world.Frames(1);
        }
        RunState::Reset();
        ReopenStore();
        ServerAddress::ConfigHost = Host();
        ServerAddress::ImageHost = Host();
        ServerAddress::BasePort = server_->basePort();
        UHttp::LocalData = &data;
        store().InitAry(device);
        store().InitGameData();
        store().Phone_UUID = kDeviceId;
        bridge_ = &world.scene.CreateNode("AndroidManager").AddComponent<PhoneInterface>();
        store().GameInterface = bridge_.get();
    }

    // What the stage does 0.3 s after start: the game data on a new device, else the configuration.
    void CheckServices() {
        store().RequestEngineData();
        if (store().needUpdateOnline) {
            bridge_->UpdateOnlineConfig();
        }
        Settle();
    }

    // Runs frames, with a short real pause between them, until every request is handled.
    void Settle() {
        for (int frame = 0; frame < kMostFrames && bridge_->requestsInFlight() > 0; ++frame) {
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(bridge_->requestsInFlight(), 0);
    }

    // A read of the icon through the cache, as the promotion prompt makes it; returns how it ended.
    // Reads the icon on a reader of its own, and returns how many of its reads completed, once the
    // reader and its connection are gone.
    int ReadIcon() {
        engine::Node& node = world.scene.CreateNode("IconRead");
        auto& outcome = node.AddComponent<ReadOutcome>();
        UHttp& http = UHttp::Create(node);
        http.addEventListener(UHttp::EVENT_HTTP_LOCDCOMPLTE,
                              EventHandlerFunction::Of<&ReadOutcome::Done>(outcome));
        http.addEventListener(UHttp::EVENT_HTTP_ERROR,
                              EventHandlerFunction::Of<&ReadOutcome::Failed>(outcome));
        http.Read("hopgarden.png", UHttp::image, true, false, Host() + std::string(Constant::image_Path));
        for (int frame = 0; frame < kMostFrames && outcome.completed + outcome.failed == 0; ++frame) {
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const int completed = outcome.completed;
        node.Destroy();
        world.Frames(1);
        return completed;
    }

    static constexpr int kMostFrames = 3000;

    std::unique_ptr<StorageBackend> backend_;
    std::unique_ptr<config_server::ServerStorage> storage_;
    std::filesystem::path icons_;
    std::unique_ptr<ConfigServer> server_;
    engine::Ref<PhoneInterface> bridge_;
};

TEST_P(GameOnServerTest, TheFirstStartRegistersAndCreditsGemsOnceLaterStartsFetchTheConfiguration) {
    const int gemsBefore = GameConfig::GEMNUM;
    CheckServices();
    EXPECT_EQ(GameConfig::GEMNUM, gemsBefore + kWelcomeGems);
    EXPECT_EQ(store().activate_bool, 1);
    EXPECT_EQ(store().NetAvailable, 1);
    // The first start asks for the game data only.
    EXPECT_EQ(store().tujian_icon, "");

    StartOnServer();
    EXPECT_EQ(GameConfig::GEMNUM, gemsBefore + kWelcomeGems);
    CheckServices();
    EXPECT_EQ(store().tujian_icon, "hopgarden");
    EXPECT_EQ(store().tuijian_Rate, 10);
    EXPECT_EQ(publicMethods::ReadStringPrefs(PreferenceKey::flowtui_appleId, ""),
              "com.example.hopgarden.flow");

    // A data folder that lost its registration asks again; the server credits the device no more.
    publicMethods::SaveIntPrefs(PreferenceKey::activate, 0);
    StartOnServer();
    CheckServices();
    EXPECT_EQ(store().activate_bool, 1);
    EXPECT_EQ(GameConfig::GEMNUM, gemsBefore + kWelcomeGems);
}

TEST_P(GameOnServerTest, AHigherConfigurationVersionIsStoredAnEqualOneIgnored) {
    publicMethods::SaveIntPrefs(PreferenceKey::activate, 1);
    StartOnServer();
    // The game's own version is the server's first.
    CheckServices();
    EXPECT_EQ(publicMethods::ReadIntPrefs(PreferenceKey::web_config_version, -1), -1);
    ASSERT_EQ(storage_->StoreConfig(kAppId, "android", Configuration(4)),
              config_server::ConfigStore::Replaced);
    StartOnServer();
    CheckServices();
    EXPECT_EQ(store().web_config_version, 4);
    EXPECT_EQ(publicMethods::ReadIntPrefs(PreferenceKey::web_config_version, -1), 4);
}

TEST_P(GameOnServerTest, AChangedRecommendedAppResetsItsOpenedFlagAndPromptTime) {
    publicMethods::SaveStringPrefs(PreferenceKey::tujian_appId, "com.example.older");
    publicMethods::SaveIntPrefs("com.example.older_tui", 1);
    publicMethods::SaveIntPrefs(PreferenceKey::LastPopTuiTimes, 5000);
    publicMethods::SaveIntPrefs(PreferenceKey::activate, 1);
    StartOnServer();
    CheckServices();
    EXPECT_EQ(store().tujian_appId, "com.example.hopgarden");
    // The store reads a value of 0 as its default.
    EXPECT_EQ(publicMethods::ReadIntPrefs("com.example.older_tui", 7), 7);
    EXPECT_EQ(publicMethods::ReadIntPrefs(PreferenceKey::LastPopTuiTimes, 7), 7);
}

TEST_P(GameOnServerTest, AnEmptyAdUnitNeverReplacesTheStoredOne) {
    AppConfig blank = Configuration(2);
    blank.iadUnit = "";
    ASSERT_EQ(storage_->StoreConfig(kAppId, "android", blank), config_server::ConfigStore::Replaced);
    publicMethods::SaveStringPrefs(PreferenceKey::IAdUnit, "ca-unit-kept-000001");
    publicMethods::SaveIntPrefs(PreferenceKey::activate, 1);
    StartOnServer();
    CheckServices();
    EXPECT_EQ(store().web_config_version, 2);
    EXPECT_EQ(store().IAd_Unit, "ca-unit-kept-000001");
}

TEST_P(GameOnServerTest, RestoredProgressBelowTheUnlockedLevelIsIgnoredAndTheBestScoreTaken) {
    CheckServices();
    bridge_->lastConnectTime = -1;
    bridge_->SaveLeveStarAndScore(900, "3|3|0|0|0|0", "120|95|0|0|0|0");
    Settle();
    const auto upload = storage_->FindUpload(kAppId, kDeviceId);
    ASSERT_TRUE(upload.value);
    EXPECT_EQ(upload.value->score, 900);

    // A new installation on the same device that has reached level 5 already.
    publicMethods::SaveIntPrefs(PreferenceKey::activate, 0);
    StartOnServer();
    LevelConfig::unlock_level = 5;
    const std::string before = publicMethods::ReadStringPrefs(PreferenceKey::levelScoreString, "");
    CheckServices();
    EXPECT_EQ(store().getHighScore(store().levelMode_Index), 900);
    EXPECT_EQ(publicMethods::ReadStringPrefs(PreferenceKey::levelScoreString, ""), before);
    EXPECT_EQ(LevelConfig::unlock_level, 5);
}

TEST_P(GameOnServerTest, TwoUploadsWithinFiveSecondsSendOne) {
    store().activate_bool = 1;
    bridge_->SaveLeveStarAndScore(300, "1", "1");
    bridge_->SaveLeveStarAndScore(800, "1", "1");
    Settle();
    const auto upload = storage_->FindUpload(kAppId, kDeviceId);
    ASSERT_TRUE(upload.value);
    EXPECT_EQ(upload.value->score, 300);
}

TEST_P(GameOnServerTest, TheFirstIconReadDownloadsAndSavesTheSecondReadsTheCacheAlone) {
    EXPECT_EQ(ReadIcon(), 1);
    EXPECT_TRUE(data.Exists("hopgarden.png"));
    // With the server gone, only the cache can answer.
    server_->Stop();
    EXPECT_EQ(ReadIcon(), 1);
}

INSTANTIATE_TEST_SUITE_P(Storage, GameOnServerTest, testing::Values("sqlite", "postgres"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
