/*
 * Runs one table of cases against the two storage kinds named at the bottom: first the storage
 * calls on their own, then the form replies that ServiceReplies builds on them. For each case the
 * fixture creates an empty database and opens one connection to it, so no case sees rows left by
 * another. Where a result must be shown to have reached the database and not just the connection,
 * a case opens a second connection. Race adds two further connections shared by several threads,
 * to show that registrations and counts hold when calls overlap.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/tools/config-server/StorageBackend.h"
#include "tools/config-server/ServiceReplies.h"

using config_server::AppConfig;
using config_server::ConfigStore;
using config_server::DeviceUpload;
using config_server::FormFields;
using config_server::Registration;
using config_server::ServerStorage;
using config_server::ServiceReplies;

namespace {

struct Backend {
    // Goes unchanged to StorageBackend, which treats a kind other than "postgres" as SQLite, so a
    // misspelt name would quietly run the SQLite cases twice.
    const char* name;
};

void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

// The same table of cases on each storage kind.
class ServerStorageTest : public testing::TestWithParam<Backend> {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the cases may use storage_
    // unchecked. Without a PostgreSQL connection string the postgres cases therefore fail here,
    // with the backend's problem as the message; they are not skipped.
    void SetUp() override {
        backend_ = std::make_unique<StorageBackend>(GetParam().name);
        ASSERT_TRUE(backend_->ready()) << backend_->problem();
        storage_ = backend_->Open();
        ASSERT_NE(storage_, nullptr);
    }

    // The version goes into both `version` and `flowAppInfo`, so Config(1), Config(2) and
    // Config(3) differ in a number and in a text, and comparing whole records shows which one was
    // stored.
    static AppConfig Config(int version) {
        AppConfig config;
        config.version = version;
        config.gems = 20;
        config.iosid = "com.example.rate";
        config.tuiRate = 10;
        config.tuiIcon = "hopgarden";
        config.flowAppInfo = "VERSION " + std::to_string(version);
        return config;
    }

    // Runs `work` on `threads` threads per connection, over two connections to the one database, all
    // released together.
    void Race(int threads, const std::function<void(ServerStorage&)>& work) {
        // Declared before the threads and released after the joins below, so each connection
        // outlives the threads that use it.
        std::vector<std::unique_ptr<ServerStorage>> connections;
        connections.push_back(backend_->Open());
        connections.push_back(backend_->Open());
        std::atomic<bool> go{false};
        std::vector<std::thread> running;
        for (auto& connection : connections) {
            ASSERT_NE(connection, nullptr);
            for (int i = 0; i < threads; ++i) {
                // The threads hold references to `go`, `work` and the storage object itself, which
                // stay valid because the function joins them before it returns. With two
                // connections, Race(4, ...) runs 8 threads.
                running.emplace_back([&go, &work, &storage = *connection] {
                    // Threads that have already started wait here until the last one has been
                    // created; otherwise the first could finish its work before the others exist
                    // and nothing would overlap.
                    while (!go) {
                        std::this_thread::yield();
                    }
                    work(storage);
                });
            }
        }
        go = true;
        for (std::thread& thread : running) {
            thread.join();
        }
    }

    std::unique_ptr<StorageBackend> backend_;
    // Declared after backend_ and so destroyed before it: the connection is closed by the time the
    // backend removes the database.
    std::unique_ptr<ServerStorage> storage_;
};

TEST_P(ServerStorageTest, ADeviceRegistersOncePerApp) {
    EXPECT_EQ(storage_->RegisterDevice(33, "phone-a"), Registration::New);
    EXPECT_EQ(storage_->RegisterDevice(33, "phone-a"), Registration::Known);
    EXPECT_EQ(storage_->RegisterDevice(33, "phone-b"), Registration::New);
    // A device is known by app and phone id together, so the same phone under another app is new.
    EXPECT_EQ(storage_->RegisterDevice(34, "phone-a"), Registration::New);
    // A second connection sees the same devices.
    EXPECT_EQ(backend_->Open()->RegisterDevice(33, "phone-b"), Registration::Known);
}

TEST_P(ServerStorageTest, RacingRegistrationsOfOneDeviceCreditOnce) {
    // Each round uses a phone id not seen before, so there are ten separate races for a first
    // registration. Of the 8 calls in a round one must answer New and the other seven Known.
    for (int round = 0; round < 10; ++round) {
        const std::string phoneId = "racer-" + std::to_string(round);
        std::atomic<int> fresh{0};
        std::atomic<int> failed{0};
        Race(4, [&](ServerStorage& storage) {
            const Registration outcome = storage.RegisterDevice(33, phoneId);
            // Adding the comparison's bool to an atomic counts the outcome without a lock, and no
            // increment is lost between threads.
            fresh += outcome == Registration::New;
            failed += outcome == Registration::Failed;
        });
        EXPECT_EQ(fresh, 1) << phoneId;
        EXPECT_EQ(failed, 0) << phoneId;
    }
}

TEST_P(ServerStorageTest, AnUploadIsStoredReplacedAndRestored) {
    // `ok` tells that the query worked and `value` whether it found a row, so a device without an
    // upload is a successful but empty answer.
    EXPECT_TRUE(storage_->FindUpload(33, "phone-a").ok);
    EXPECT_FALSE(storage_->FindUpload(33, "phone-a").value);
    const DeviceUpload first{12, 340, "3|2|0|0|0|0|0|0", "200|140|0|0|0|0|0|0"};
    ASSERT_TRUE(storage_->StoreUpload(33, "phone-a", first));
    EXPECT_EQ(backend_->Open()->FindUpload(33, "phone-a").value, first);
    // Zero, the largest 32-bit signed integer and empty texts: the replacement must overwrite the
    // earlier non-empty fields and come back as stored, not as missing.
    const DeviceUpload second{0, 2147483647, "", ""};
    ASSERT_TRUE(storage_->StoreUpload(33, "phone-a", second));
    EXPECT_EQ(storage_->FindUpload(33, "phone-a").value, second);
    EXPECT_FALSE(storage_->FindUpload(34, "phone-a").value);
}

TEST_P(ServerStorageTest, AHigherConfigurationVersionReplacesAndOthersAreKept) {
    EXPECT_TRUE(storage_->FindConfig(33, "android").ok);
    EXPECT_FALSE(storage_->FindConfig(33, "android").value);
    EXPECT_EQ(storage_->StoreConfig(33, "android", Config(2)), ConfigStore::Replaced);
    EXPECT_EQ(storage_->StoreConfig(33, "android", Config(1)), ConfigStore::Kept);
    // Same version, different content. The stored record must still equal Config(2) afterwards,
    // because an equal version does not replace.
    AppConfig sameVersion = Config(2);
    sameVersion.tuiRate = 0;
    EXPECT_EQ(storage_->StoreConfig(33, "android", sameVersion), ConfigStore::Kept);
    EXPECT_EQ(storage_->FindConfig(33, "android").value, Config(2));
    EXPECT_EQ(storage_->StoreConfig(33, "android", Config(3)), ConfigStore::Replaced);
    EXPECT_EQ(storage_->FindConfig(33, "android").value, Config(3));
    EXPECT_FALSE(storage_->FindConfig(33, "iphone").value);
}

TEST_P(ServerStorageTest, StatisticsCountEveryRequestUnderRaces) {
    EXPECT_FALSE(storage_->FindStatistic(33, "com.example.hopgarden", 1).value);
    // Four threads on each of two connections, 25 calls each: 4 * 2 * 25 = 200. A count that was
    // read and written back in separate steps could lose some of them.
    Race(4, [](ServerStorage& storage) {
        for (int i = 0; i < 25; ++i) {
            EXPECT_TRUE(storage.CountStatistic(33, "com.example.hopgarden", 1));
        }
    });
    // A different last argument has a count of its own, so this call must leave the 200 alone.
    ASSERT_TRUE(storage_->CountStatistic(33, "com.example.hopgarden", 2));
    EXPECT_EQ(storage_->FindStatistic(33, "com.example.hopgarden", 1).value, 200);
    EXPECT_EQ(storage_->FindStatistic(33, "com.example.hopgarden", 2).value, 1);
    EXPECT_FALSE(storage_->FindStatistic(34, "com.example.hopgarden", 1).value);
}

TEST_P(ServerStorageTest, TextsThatLookLikeSqlAreStoredAsTheyAre) {
    const std::string phoneId = "x'); DROP TABLE devices; --";
    const std::string packinfo = "a' OR '1'='1";
    // The second call answers Known only if the table still exists and holds this exact text,
    // quotes included.
    EXPECT_EQ(storage_->RegisterDevice(33, phoneId), Registration::New);
    EXPECT_EQ(storage_->RegisterDevice(33, phoneId), Registration::Known);
    ASSERT_TRUE(storage_->CountStatistic(33, packinfo, 1));
    EXPECT_EQ(storage_->FindStatistic(33, packinfo, 1).value, 1);
    EXPECT_FALSE(storage_->FindStatistic(33, "other", 1).value);
}

// The services on each storage: the game-data reply credits gems once and restores an upload, and a
// refused form stores nothing.
TEST_P(ServerStorageTest, GameDataRepliesCreditGemsOnceAndRestoreTheUpload) {
    // The configuration has to be there first: the 20 gems and the iosid in the reply below are
    // the ones Config() puts in.
    ASSERT_EQ(storage_->StoreConfig(33, "android", Config(1)), ConfigStore::Replaced);
    ServiceReplies replies(*storage_);
    std::multimap<std::string, std::string> request = {{"synctype", "updatedata"},
                                                       {"appId", "33"},
                                                       {"phoneType", "android"},
                                                       {"phoneId", "phone-a"},
                                                       {"Ratio", "480x800"},
                                                       {"PName", "tester"},
                                                       {"Emails", ""}};
    FormFields first(request);
    const nlohmann::json registered = replies.GameData(first);
    EXPECT_EQ(registered["state"], "success");
    EXPECT_EQ(registered["Gems"], 20);
    EXPECT_EQ(registered["type"], 1);
    EXPECT_EQ(registered["iosid"], "com.example.rate");

    std::multimap<std::string, std::string> upload = request;
    // The same form with these four fields added is taken as an upload; the forms before and after
    // it lack them and only ask for the game data.
    upload.insert({{"gems", "7"}, {"score", "450"}, {"lStarString", "3|1"}, {"lScoreString", "300|150"}});
    FormFields uploadForm(upload);
    EXPECT_EQ(replies.GameData(uploadForm)["state"], "success");

    FormFields again(request);
    const nlohmann::json restored = replies.GameData(again);
    // The device is registered by now, so no gems are credited again, and type 2 comes with the
    // uploaded values where the first reply had type 1.
    EXPECT_FALSE(restored.contains("Gems"));
    EXPECT_EQ(restored["type"], 2);
    EXPECT_EQ(restored["score"], "450");
    EXPECT_EQ(restored["LevelStarString"], "3|1");
    EXPECT_EQ(restored["LevelScoreString"], "300|150");
}

TEST_P(ServerStorageTest, RefusedUploadsStoreNothing) {
    ASSERT_EQ(storage_->StoreConfig(33, "android", Config(1)), ConfigStore::Replaced);
    ServiceReplies replies(*storage_);
    // A form with nothing wrong in it. Each case below spoils one field, so a refusal can only
    // come from that field.
    const std::multimap<std::string, std::string> good = {{"synctype", "updatedata"},
                                                          {"appId", "33"},
                                                          {"phoneType", "android"},
                                                          {"phoneId", "phone-a"},
                                                          {"Ratio", "480x800"},
                                                          {"PName", ""},
                                                          {"Emails", ""},
                                                          {"gems", "7"},
                                                          {"score", "450"},
                                                          {"lStarString", "3|1"},
                                                          {"lScoreString", "300|150"}};
    // The values sit just outside what is accepted: 2147483648 is one above the largest 32-bit
    // signed integer, " 5" and "12abc" hold a number with something around it, and the long texts
    // exceed their limit by one character.
    const std::vector<std::pair<std::string, std::string>> badValues = {
        {"gems", "-1"},
        {"gems", "2147483648"},
        {"score", "12abc"},
        {"score", " 5"},
        {"appId", "33.0"},
        {"phoneType", "desktop"},
        {"lStarString", "3|1;DROP"},
        {"lScoreString", "1,2"},
        {"lStarString", std::string(FormFields::kMaxLevelString + 1, '1')},
        {"phoneId", std::string(FormFields::kMaxText + 1, 'p')},
        {"phoneId", ""},
    };
    for (const auto& [field, value] : badValues) {
        std::multimap<std::string, std::string> request = good;
        // A multimap keeps several entries for a key, so without the erase the form would carry
        // the good value next to the bad one.
        request.erase(field);
        request.insert({field, value});
        FormFields form(request);
        const nlohmann::json reply = replies.GameData(form);
        EXPECT_EQ(reply["state"], "error") << field << "=" << value;
        EXPECT_EQ(reply["error_type"], ServiceReplies::kBadForm) << field << "=" << value;
    }
    EXPECT_FALSE(storage_->FindUpload(33, "phone-a").value);
}

TEST_P(ServerStorageTest, AnUnknownAppIsAnError) {
    ServiceReplies replies(*storage_);
    // The form itself is well formed, but no configuration was stored for app 99, so the error is
    // kUnknownApp and not kBadForm.
    const std::multimap<std::string, std::string> request = {
        {"synctype", "branddata"}, {"appId", "99"}, {"phoneType", "android"}, {"ver", "0"}};
    FormFields form(request);
    const nlohmann::json reply = replies.Configuration(form);
    EXPECT_EQ(reply["state"], "error");
    EXPECT_EQ(reply["error_type"], ServiceReplies::kUnknownApp);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerStorageTest, testing::Values(Backend{"sqlite"}, Backend{"postgres"}),
                         CaseName());

}  // namespace
