// The bridge base's requests to the configuration server, against a scripted server of three services
// on 127.0.0.1: the forms, the throttle, the reply rules and hostile replies.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "core/events/Event.h"
#include "core/events/EventData.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "pages/RunState.h"
#include "services/GameData.h"
#include "services/LevelConfig.h"
#include "services/PhoneInterface.h"
#include "services/ReplyRules.h"
#include "services/ServerAddress.h"
#include "services/publicMethods.h"
#include "tests/services/ScriptedServer.h"
#include "tests/services/StoreFixture.h"
#include "tests/support/CaseName.h"

namespace {

using Norvane::Core::Events::DataEventHandlerFunction;
using Norvane::Core::Events::Event;
using Norvane::Core::Events::EventData;
using Fields = ScriptedServer::Fields;

// A reply of the online configuration with every key.
constexpr const char* kFullConfiguration =
    R"({"state":"success","type":1,"CongfigVersion":3,"iosid":"rate-7","updateVer":5,"Submit_Cha":2,)"
    R"("InAdShow":1,"TuiRate":6,"TuiIcon":"hopgarden","TuiAppId":"com.example.hopgarden","IAd_Show":1,)"
    R"("IAd_Unit":"ca-unit-0123456789","FlowAppInfo":"Hop Garden","FlowTuiIcon":"hopgarden",)"
    R"("FlowTuiAppleId":"com.example.hopgarden.flow"})";

// The (int_data, str_data) of every "Event_UpdateComplete" heard.
class UpdateCompleteLog : public engine::Object {
  public:
    void Hear(Event& event) {
        // An event whose data is not an EventData is skipped, so the list counts only reports that
        // carry a code and a text.
        if (const auto data = event.data().AsObject<EventData>()) {
            heard.emplace_back(data->int_data, data->str_data);
        }
    }
    DataEventHandlerFunction handler() {
        return DataEventHandlerFunction::Of<&UpdateCompleteLog::Hear>(*this);
    }

    std::vector<std::pair<int, std::string>> heard;
};

// Replies are handled while frames run, so a test scripts the answer, sends the request through
// the bridge and settles before it looks at the store. Configure() and Restore() do the last two
// steps in one call.
class PhoneInterfaceTest : public StoreFixture {
  protected:
    PhoneInterfaceTest() { StartOnServer(); }

    GameData& store() { return GameData::getInstance(); }

    // A start of the game on the current preference file with the scripted server named for the run,
    // as --server names it, and a fresh bridge.
    void StartOnServer() {
        // On a restart the bridge of the previous run goes first; on the first call the reference
        // is empty and there is nothing to destroy.
        if (PhoneInterface* old = bridge.get()) {
            old->node().Destroy();
        }
        // The run state is dropped while the preference file is kept. This lets a test tell a
        // value that was stored from one that was merely held in memory.
        RunState::Reset();
        ReopenStore();
        ServerAddress::ConfigHost = server.Url();
        ServerAddress::BasePort = server.basePort();
        store().InitAry(device);
        store().InitGameData();
        // A fixed device id, so that the forms sent to the server can be compared field by field.
        store().Phone_UUID = "0f2c53b4-8d7e-4a51-9b36-2d1e7f0a9c11";
        PhoneInterface& made = world.scene.CreateNode("AndroidManager").AddComponent<PhoneInterface>();
        bridge = &made;
        store().GameInterface = &made;
        made.addEventListener("Event_UpdateComplete", updates.handler());
    }

    // Runs frames until every request is answered and handled; returns the frames run.
    int Settle() {
        // The wait is bounded: 3000 frames with a sleep of 1 ms each give the transfers at least
        // three seconds. On reaching the bound the expectation below fails, but the test goes on,
        // so later failures may only follow from this one.
        int frames = 0;
        for (; frames < kMostFrames && bridge->requestsInFlight() > 0; ++frames) {
            world.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(bridge->requestsInFlight(), 0) << "still waiting after " << frames << " frames";
        return frames;
    }

    // The answer of a service, sent with the next request to it.
    void Answer(ScriptedServer::Service service, std::string body) {
        server.Answer(service, std::move(body));
    }

    // Asks for the online configuration, or the game data, past the throttle, and handles the reply.
    void Configure() {
        // The throttle counts from lastConnectTime, so putting it back to -1 lets this request go
        // even if another has just been sent.
        bridge->lastConnectTime = -1;
        bridge->UpdateOnlineConfig();
        Settle();
    }
    void Restore() {
        bridge->lastConnectTime = -1;
        bridge->RequestGameData();
        Settle();
    }

    static constexpr int kMostFrames = 3000;

    // Members are built before the constructor body, so the server already has its address when
    // StartOnServer() asks for it.
    ScriptedServer server;
    UpdateCompleteLog updates;
    engine::Ref<PhoneInterface> bridge;
};

TEST_F(PhoneInterfaceTest, SendsEachFormFieldByFieldToItsService) {
    store().Phone_Name = "Pixel & Co";
    store().UserEmails = "player+1@example.org";
    store().updateVersion = 4;
    GameConfig::GEMNUM = 12;
    bridge->RequestGameData();
    // The requests are made without a frame between them, so each throttled one after the first
    // needs the throttle lifted again. The statistics request at the end is not throttled and
    // needs no reset.
    bridge->lastConnectTime = -1;
    bridge->SaveLeveStarAndScore(950, "3|2", "120|95");
    bridge->lastConnectTime = -1;
    bridge->UpdateOnlineConfig();
    bridge->SubmitTuiStatistics("com.example.hopgarden", Constant::FlowTuiType);
    Settle();

    const std::string id = store().Phone_UUID;
    const std::vector<std::pair<ScriptedServer::Service, Fields>> expected = {
        {ScriptedServer::GameData,
         {{"synctype", "updatedata"},
          {"appId", "33"},
          {"phoneType", "android"},
          {"phoneId", id},
          {"Ratio", "480x800"},
          {"PName", "Pixel & Co"},
          {"Emails", "player+1@example.org"}}},
        {ScriptedServer::GameData,
         {{"synctype", "updatedata"},
          {"appId", "33"},
          {"phoneType", "android"},
          {"phoneId", id},
          {"gems", "12"},
          {"score", "950"},
          {"lStarString", "3|2"},
          {"lScoreString", "120|95"},
          {"Ratio", "480x800"},
          {"PName", "Pixel & Co"},
          {"Emails", "player+1@example.org"}}},
        {ScriptedServer::OnlineConfig,
         {{"synctype", "branddata"}, {"appId", "33"}, {"phoneType", "android"}, {"ver", "4"}}},
        {ScriptedServer::Statistics,
         {{"appId", "33"},
          {"phoneType", "android"},
          {"phoneId", id},
          {"packinfo", "com.example.hopgarden"},
          {"adType", "2"},
          {"isvalid", "2"}}},
    };
    std::vector<ScriptedServer::Request> requests = server.Requests();
    // The four expected requests differ from each other, so an equal count and a match for each of
    // them leave no room for a stray or doubled request.
    ASSERT_EQ(requests.size(), expected.size());
    // The transfers run side by side, so the server may see them in any order.
    for (const auto& wanted : expected) {
        const auto found =
            std::find_if(requests.begin(), requests.end(), [&](const ScriptedServer::Request& r) {
                return r.service == wanted.first && r.fields == wanted.second;
            });
        EXPECT_NE(found, requests.end()) << "no request to service " << wanted.first << " with the "
                                         << wanted.second.size() << " fields expected";
    }
}

TEST_F(PhoneInterfaceTest, TheDebugSwitchAsksForEveryValueAndThePhoneTypeFollowsThePlatform) {
    GameData::IsDebug = true;
    GameConfig::Platform = Constant::IPHONE;
    // The stored version is 4, yet the form below must say "0": under the debug switch the bridge
    // sends 0 in place of the version it holds.
    store().updateVersion = 4;
    bridge->UpdateOnlineConfig();
    Settle();
    // Stops the test on a wrong count, because the next statement reads the first element.
    ASSERT_EQ(server.RequestsTo(ScriptedServer::OnlineConfig).size(), 1u);
    EXPECT_EQ(server.RequestsTo(ScriptedServer::OnlineConfig)[0],
              (Fields{{"synctype", "branddata"}, {"appId", "33"}, {"phoneType", "iphone"}, {"ver", "0"}}));
}

TEST_F(PhoneInterfaceTest, RequestsWithinFiveSecondsOfTheLastAreDroppedButStatisticsAreNot) {
    // Moves the engine clock off zero, so that the first request has a time of 1/60 s to be
    // counted from.
    world.Frames(1);
    bridge->SaveLeveStarAndScore(1, "1", "1");
    // Sixty frames are one second, well inside the five. The three requests that follow are of
    // different kinds but share one throttle, so all of them are dropped.
    world.Frames(60);
    bridge->SaveLeveStarAndScore(2, "1", "1");
    bridge->UpdateOnlineConfig();
    bridge->RequestGameData();
    bridge->SubmitTuiStatistics("a", Constant::WinsTuiType);
    bridge->SubmitTuiStatistics("b", Constant::WinsTuiType);
    Settle();
    const std::vector<Fields> uploads = server.RequestsTo(ScriptedServer::GameData);
    ASSERT_EQ(uploads.size(), 1u);
    // Index 5 is the score in the upload form, after synctype, appId, phoneType, phoneId and gems.
    // The value "1" shows that the first upload went out and the second did not.
    EXPECT_EQ(uploads[0][5], (std::pair<std::string, std::string>{"score", "1"}));
    EXPECT_TRUE(server.RequestsTo(ScriptedServer::OnlineConfig).empty());
    EXPECT_EQ(server.RequestsTo(ScriptedServer::Statistics).size(), 2u);
    // Without the debug switch a request is dropped silently.
    EXPECT_EQ(world.log.Count("Can not connect service"), 0);

    // The first request was at engine time 1/60 s, counted as 1 s: the next may go from 6 s on.
    while (world.scene.clock().time() < 5.9f) {
        world.Frames(1);
    }
    GameData::IsDebug = true;
    bridge->SaveLeveStarAndScore(3, "1", "1");
    EXPECT_EQ(world.log.Count("SaveLeveStarAndScore=Can not connect service"), 1);
    // The clock stands at 5.9 s or a little later; seven frames add about 0.117 s and carry it
    // past the 6 s mark.
    world.Frames(7);
    // This upload goes out and starts a new interval of five seconds, so the two requests after it
    // are dropped, each with a line under its own name.
    bridge->SaveLeveStarAndScore(4, "1", "1");
    bridge->UpdateOnlineConfig();
    bridge->RequestGameData();
    Settle();
    // The uploads with the scores 1 and 4; those with 2 and 3 were dropped.
    EXPECT_EQ(server.RequestsTo(ScriptedServer::GameData).size(), 2u);
    EXPECT_EQ(world.log.Count("UpdateOnlineConfig=Can not connect service"), 1);
    EXPECT_EQ(world.log.Count("RequestGameData=Can not connect service"), 1);
}

TEST_F(PhoneInterfaceTest, TheFirstStartRegistersTheDeviceAndCreditsItsGemsOnce) {
    Answer(ScriptedServer::GameData, R"({"state":"success","type":1,"iosid":"rate-1","Gems":25})");
    // The gems of the reply are added to those already held and do not replace them: 4 + 25 = 29.
    GameConfig::GEMNUM = 4;
    // The device is not registered yet, so this sends the game data request itself and leaves
    // needUpdateOnline false.
    store().RequestEngineData();
    EXPECT_FALSE(store().needUpdateOnline);
    Settle();
    EXPECT_EQ(server.RequestsTo(ScriptedServer::GameData).size(), 1u);
    EXPECT_TRUE(server.RequestsTo(ScriptedServer::OnlineConfig).empty());
    EXPECT_EQ(store().NetAvailable, 1);
    EXPECT_EQ(GameConfig::GEMNUM, 29);
    // The sum must be in the preferences as well, since the restart below reads it back from
    // there.
    EXPECT_EQ(publicMethods::ReadIntPrefs("GemNum", 0), 29);
    EXPECT_FALSE(GameConfig::GEMCHANGE);
    EXPECT_EQ(store().activate_bool, 1);
    EXPECT_EQ(store().RateAppId, "rate-1");

    // The next start is of a registered device: it asks for the online configuration instead.
    StartOnServer();
    EXPECT_EQ(store().activate_bool, 1);
    EXPECT_EQ(GameConfig::GEMNUM, 29);
    // For a registered device the call raises needUpdateOnline, and the test then makes the
    // configuration request itself.
    store().RequestEngineData();
    EXPECT_TRUE(store().needUpdateOnline);
    bridge->UpdateOnlineConfig();
    Settle();
    EXPECT_EQ(server.RequestsTo(ScriptedServer::GameData).size(), 1u);
    EXPECT_EQ(server.RequestsTo(ScriptedServer::OnlineConfig).size(), 1u);
    // A registered device is not credited again: a second 25 would make 54.
    Restore();
    EXPECT_EQ(GameConfig::GEMNUM, 29);
}

TEST_F(PhoneInterfaceTest, AConfigurationReplyIsAppliedAndStoredThenReported) {
    // Covers the 13 keys of kFullConfiguration other than "state" and "type". It is used twice,
    // first on the values in memory and then on those read back after a restart, and the label
    // tells which pass failed.
    const auto expectConfigured = [this](const char* when) {
        EXPECT_EQ(store().web_config_version, 3) << when;
        EXPECT_EQ(store().RateAppId, "rate-7") << when;
        EXPECT_EQ(store().updateVersion, 5) << when;
        EXPECT_EQ(store().update_time_cha, 2) << when;
        EXPECT_EQ(store().InAdShow, 1) << when;
        EXPECT_EQ(store().tuijian_Rate, 6) << when;
        EXPECT_EQ(store().tujian_icon, "hopgarden") << when;
        EXPECT_EQ(store().tujian_appId, "com.example.hopgarden") << when;
        EXPECT_EQ(store().IAd_Show, 1) << when;
        EXPECT_EQ(store().IAd_Unit, "ca-unit-0123456789") << when;
        EXPECT_EQ(store().flowAppInfo, "Hop Garden") << when;
        EXPECT_EQ(store().flowtujian_icon, "hopgarden") << when;
        EXPECT_EQ(store().flowtui_appleId, "com.example.hopgarden.flow") << when;
    };
    Answer(ScriptedServer::OnlineConfig, kFullConfiguration);
    Configure();
    expectConfigured("applied");
    EXPECT_EQ(updates.heard, (std::vector<std::pair<int, std::string>>{{1, "success"}}));

    // A new run reads every value back from the preference store.
    StartOnServer();
    expectConfigured("stored");
}

TEST_F(PhoneInterfaceTest, OnlyAHigherConfigurationVersionIsStored) {
    // The replies go to one store in turn, so each pair builds on the one before it. From the
    // initial 1, version 3 is taken; 2, an equal 3 and 0 leave it alone; 4 replaces it.
    for (const auto& [sent, kept] :
         std::vector<std::pair<int, int>>{{3, 3}, {2, 3}, {3, 3}, {0, 3}, {4, 4}}) {
        Answer(ScriptedServer::OnlineConfig,
               R"({"state":"success","type":2,"CongfigVersion":)" + std::to_string(sent) + "}");
        Configure();
        EXPECT_EQ(store().web_config_version, kept) << "sent " << sent;
        EXPECT_EQ(publicMethods::ReadIntPrefs("web_config_version", 1), kept) << "sent " << sent;
    }
}

TEST_F(PhoneInterfaceTest, ANewRecommendedAppResetsTheOldAppsFlagAndThePromptTime) {
    Answer(ScriptedServer::OnlineConfig, kFullConfiguration);
    Configure();
    // The flags are kept under the app id plus a suffix, "_tui" for one app and "_flowtui" for the
    // other. They are set by hand here so that a reset can be seen.
    publicMethods::SaveIntPrefs("com.example.hopgarden_tui", 1);
    publicMethods::SaveIntPrefs("com.example.hopgarden.flow_flowtui", 1);
    publicMethods::SaveIntPrefs("LastPopTuiTimes", 12345);

    // The same apps again change nothing.
    Configure();
    EXPECT_EQ(publicMethods::ReadIntPrefs("com.example.hopgarden_tui", 0), 1);
    EXPECT_EQ(publicMethods::ReadIntPrefs("com.example.hopgarden.flow_flowtui", 0), 1);
    EXPECT_EQ(publicMethods::ReadIntPrefs("LastPopTuiTimes", 0), 12345);

    std::string changed = kFullConfiguration;
    // The quotes are part of the searched text, so only the whole id matches and not the start of
    // the longer id ending in ".flow". With them the text is 21 + 2 = 23 characters long.
    changed.replace(changed.find("\"com.example.hopgarden\""), 23, "\"com.example.meadow\"");
    changed.replace(changed.find("com.example.hopgarden.flow"), 26, "com.example.meadow.flow");
    Answer(ScriptedServer::OnlineConfig, changed);
    Configure();
    EXPECT_EQ(store().tujian_appId, "com.example.meadow");
    EXPECT_EQ(store().flowtui_appleId, "com.example.meadow.flow");
    // The flags are read under the old ids, because the reset concerns the apps that have just
    // been replaced.
    EXPECT_EQ(publicMethods::ReadIntPrefs("com.example.hopgarden_tui", 0), 0);
    EXPECT_EQ(publicMethods::ReadIntPrefs("com.example.hopgarden.flow_flowtui", 0), 0);
    EXPECT_EQ(publicMethods::ReadIntPrefs("LastPopTuiTimes", 0), 0);
}

TEST_F(PhoneInterfaceTest, AnEmptyAdUnitNeverReplacesTheStoredOne) {
    Answer(ScriptedServer::OnlineConfig, kFullConfiguration);
    Configure();
    std::string empty = kFullConfiguration;
    // Cuts out the 18 characters of the value, so the key stays in the reply with an empty string.
    empty.replace(empty.find("ca-unit-0123456789"), 18, "");
    Answer(ScriptedServer::OnlineConfig, empty);
    Configure();
    EXPECT_EQ(store().IAd_Unit, "ca-unit-0123456789");
    EXPECT_EQ(publicMethods::ReadStringPrefs("IAdUnit", ""), "ca-unit-0123456789");
    // Both replies are reported, so an empty unit is passed over without ending the handling. A
    // null unit does end it, as a later test shows.
    EXPECT_EQ(updates.heard.size(), 2u);
}

TEST_F(PhoneInterfaceTest, SavedProgressIsRestoredUnlessItIsBehindTheLevelReached) {
    // Four levels with stars open the fifth, which gives an unlock level of 5. Saved progress is
    // measured against this.
    store().LoadGameData(0, "star", "3|3|3|3|0|0|0|0");
    ASSERT_EQ(LevelConfig::unlock_level, 5);
    store().activate_bool = 1;
    // The two level strings are judged separately. The scores cover one level, which is behind the
    // level reached, so they are ignored; the stars cover six and are taken. Accepting both would
    // wipe progress, and refusing both would lose the two new levels.
    Answer(ScriptedServer::GameData,
           R"({"state":"success","type":2,"score":"900",)"
           R"("LevelScoreString":"10|0|0|0|0|0","LevelStarString":"3|3|3|3|2|1|0|0"})");
    Restore();
    EXPECT_EQ(store().getHighScore(0), 900);
    EXPECT_EQ(store().SubmitHighScore[0], 900);
    EXPECT_EQ(publicMethods::ReadRawIntPrefs("HIGHSCORES_0"), 900);
    EXPECT_EQ(store().levelScoreAry, std::vector<int>(8, 0));
    EXPECT_EQ(store().levelStarAry, (std::vector<int>{3, 3, 3, 3, 2, 1, 0, 0}));
    EXPECT_EQ(publicMethods::ReadStringPrefs("levelStarString", ""), "3|3|3|3|2|1|0|0");
    // Restoring the stars also moves the unlock level: six levels with stars open the seventh.
    EXPECT_EQ(LevelConfig::unlock_level, 7);

    // A lower score leaves the best one; a configuration-type reply restores nothing.
    Answer(ScriptedServer::GameData,
           R"({"state":"success","type":1,"score":"100","LevelStarString":"3|3|3|3|3|3|3|3"})");
    Restore();
    EXPECT_EQ(store().getHighScore(0), 900);
    EXPECT_EQ(store().levelStarAry, (std::vector<int>{3, 3, 3, 3, 2, 1, 0, 0}));
}

TEST_F(PhoneInterfaceTest, UpdateCompleteReportsSuccessAndTheServersErrorType) {
    Answer(ScriptedServer::OnlineConfig, R"({"state":"error","error_type":7})");
    Configure();
    EXPECT_EQ(store().NetAvailable, 1);
    // The body alone would count as a success, but the status 500 makes the transfer a failed one:
    // NetAvailable falls to 0 and no event is sent.
    server.Script(ScriptedServer::OnlineConfig, {R"({"state":"success"})", 500});
    Configure();
    EXPECT_EQ(store().NetAvailable, 0);
    // With a state that is neither "success" nor "error" the configuration version is still taken,
    // while updateVer is not applied and nothing is reported.
    Answer(ScriptedServer::OnlineConfig, R"({"state":"maybe","CongfigVersion":9,"updateVer":1})");
    Configure();
    EXPECT_EQ(store().web_config_version, 9);
    EXPECT_EQ(store().updateVersion, 0);
    Answer(ScriptedServer::OnlineConfig, R"({"state":"success","type":2})");
    Configure();
    // Four replies have come in but only two were reported: the server's error with its own type
    // 7, and the last success with 1.
    EXPECT_EQ(updates.heard, (std::vector<std::pair<int, std::string>>{{7, "error"}, {1, "success"}}));

    // Under the debug switch a failed transfer is reported too.
    GameData::IsDebug = true;
    // An empty body counts as a failed transfer even with status 200.
    server.Script(ScriptedServer::OnlineConfig, {"", 200});
    Configure();
    EXPECT_EQ(updates.heard.back(), (std::pair<int, std::string>{1, "error"}));
    EXPECT_EQ(store().NetAvailable, 0);
}

TEST_F(PhoneInterfaceTest, AnUploadAppliesOnlyTheRateAppId) {
    // The reply holds gems, a type and a score that a game data request could act on. The values
    // checked below must stay at 0, so the reply is handled according to the request it answers
    // and not by its content alone.
    Answer(ScriptedServer::GameData,
           R"({"state":"success","iosid":"rate-9","Gems":50,"type":2,"score":"77"})");
    bridge->SaveLeveStarAndScore(10, "1", "1");
    Settle();
    EXPECT_EQ(store().RateAppId, "rate-9");
    EXPECT_EQ(GameConfig::GEMNUM, 0);
    EXPECT_EQ(store().activate_bool, 0);
    EXPECT_EQ(store().getHighScore(0), 0);
    EXPECT_EQ(store().NetAvailable, 0);
}

TEST_F(PhoneInterfaceTest, WithoutAServerNoRequestIsMade) {
    // No address at all, a scheme other than HTTP, an address without a scheme, and a file path.
    for (const char* host : {"", "ftp://127.0.0.1/", "127.0.0.1", "file:///tmp/"}) {
        world.log.Clear();
        store().ServerHost = host;
        // Set to 1 beforehand, so that the 0 expected below shows that the refused request cleared
        // it.
        store().NetAvailable = 1;
        // Lifts the throttle in each round; a request dropped by it would not reach the check of
        // the address, and its line would be missing.
        bridge->lastConnectTime = -1;
        bridge->RequestGameData();
        bridge->SubmitTuiStatistics("a", Constant::FlowTuiType);
        EXPECT_EQ(bridge->requestsInFlight(), 0) << host;
        EXPECT_EQ(store().NetAvailable, 0) << host;
        EXPECT_EQ(world.log.Count(PhoneInterface::NoServerLine("RequestGameData")), 1) << host;
        EXPECT_EQ(world.log.Count(PhoneInterface::NoServerLine("SubmitTuiStatistics")), 1) << host;
    }
    // Gives a request that was started by mistake some frames to show up at the server or in the
    // events.
    world.Frames(5);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(updates.heard.empty());
}

TEST_F(PhoneInterfaceTest, AStalledReplyHoldsUpNoFrameAndDiesWithTheBridge) {
    // The third value makes the server hold the reply back until ReleaseStall().
    server.Script(ScriptedServer::OnlineConfig, {kFullConfiguration, 200, true});
    bridge->UpdateOnlineConfig();
    const std::int64_t start = world.scene.clock().frameCount();
    // Waits until the server has the request, so that the 120 frames below run while a reply is
    // really outstanding. The loop is bounded in case the request never arrives.
    for (int frames = 0; frames < kMostFrames && server.Requests().empty(); ++frames) {
        world.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    world.Frames(120);
    EXPECT_GE(world.scene.clock().frameCount() - start, 120);
    EXPECT_EQ(bridge->requestsInFlight(), 1);
    EXPECT_EQ(store().web_config_version, 1);

    bridge->node().Destroy();
    // A frame runs between Destroy() and the release, so the bridge is gone before the rest of the
    // reply can arrive.
    world.Frames(1);
    server.ReleaseStall();
    // Leaves time for the late reply to do harm: the version must stay at its initial 1 and no
    // event may be heard.
    world.Frames(30);
    EXPECT_FALSE(bridge);
    EXPECT_EQ(store().web_config_version, 1);
    EXPECT_TRUE(updates.heard.empty());
}

TEST_F(PhoneInterfaceTest, AStalledReplyIsHandledOnceItComes) {
    server.Script(ScriptedServer::OnlineConfig, {kFullConfiguration, 200, true});
    bridge->UpdateOnlineConfig();
    // The request stays open over these frames; after the release the reply is applied and
    // reported once, just as one without a delay.
    world.Frames(30);
    server.ReleaseStall();
    Settle();
    EXPECT_EQ(store().web_config_version, 3);
    EXPECT_EQ(updates.heard.size(), 1u);
}

// A hostile or broken reply: what it may change and what it must leave as it was.
struct HostileCase {
    const char* name;
    std::string body;
    // The values after the reply, of the player's data that such a reply reaches.
    int gems;
    // 1 once the reply has got past its gems, even if a score after them is bad; 0 if the handling
    // ended earlier.
    int activated;
    int highScore;
    std::string rateAppId;
    // 0 only where the transfer itself counts as failed, which here means an oversized or an empty
    // body. A reply that arrives but makes no sense still leaves 1.
    int netAvailable;

    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class PhoneInterfaceHostile : public PhoneInterfaceTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(PhoneInterfaceHostile, TheGameDataReplyLeavesThePlayersDataIntact) {
    const HostileCase& c = GetParam();
    // The starting point for every case is 40 gems, a best score of 500 and stars on three levels,
    // which puts the unlock level at 4. Gems and score are also saved, so a damaged preference
    // would show.
    GameConfig::GEMNUM = 40;
    store().SaveGemNum(false);
    store().saveHighSore(0, 500, false);
    store().LoadGameData(0, "star", "3|2|1|0|0|0");
    // A copy taken before the reply, since the store's own list is what the reply might change.
    const std::vector<int> stars = store().levelStarAry;
    Answer(ScriptedServer::GameData, c.body);
    Restore();
    EXPECT_EQ(GameConfig::GEMNUM, c.gems);
    EXPECT_EQ(publicMethods::ReadIntPrefs("GemNum", 0), c.gems);
    EXPECT_EQ(store().activate_bool, c.activated);
    EXPECT_EQ(store().getHighScore(0), c.highScore);
    EXPECT_EQ(store().RateAppId, c.rateAppId);
    EXPECT_EQ(store().NetAvailable, c.netAvailable);
    EXPECT_EQ(store().levelStarAry, stars);
    EXPECT_EQ(LevelConfig::unlock_level, 4);
}

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The gem cases turn on the 40 already held: an offer of kMaxGems - 39 would end one above the
// ceiling and is refused whole, while kMaxGems - 40 lands on it and is credited. Keys before a bad
// one stay applied, so "GemsNotANumber" keeps the id "r" although its gems fail. "NoType" credits
// 40 + 5 = 45 but restores no score, as that needs type 2. In "LevelStringsBroken" the score 10 is
// below 500, one level string has a bad piece, and the other exceeds 4096 characters.
INSTANTIATE_TEST_SUITE_P(
    Replies, PhoneInterfaceHostile,
    testing::Values(
        HostileCase{"Oversized", R"({"state":"success","iosid":")" + std::string(70 * 1024, 'x') + "\"}", 40,
                    0, 500, "", 0},
        HostileCase{"NotJson", "<html>teapot</html>", 40, 0, 500, "", 1},
        HostileCase{"NotAnObject", "[1,2,3]", 40, 0, 500, "", 1},
        HostileCase{"NoState", R"({"iosid":"r","Gems":5})", 40, 0, 500, "", 1},
        HostileCase{"StateNotAString", R"({"state":1,"iosid":"r"})", 40, 0, 500, "", 1},
        HostileCase{"IosidNotAString", R"({"state":"success","iosid":7,"Gems":5})", 40, 0, 500, "", 1},
        HostileCase{"GemsNotANumber", R"({"state":"success","iosid":"r","Gems":"many"})", 40, 0, 500, "r", 1},
        HostileCase{"GemsAFraction", R"({"state":"success","Gems":2.5})", 40, 0, 500, "", 1},
        HostileCase{"GemsNamedOnlyInAValue", R"({"state":"success","note":"\"Gems\""})", 40, 1, 500, "", 1},
        HostileCase{"HugeGems", R"({"state":"success","Gems":)" + std::to_string(kMaxInt) + "}", 40, 0, 500,
                    "", 1},
        HostileCase{"GemsPastTheCeiling",
                    R"({"state":"success","Gems":)" + std::to_string(ReplyRules::kMaxGems - 39) + "}", 40, 0,
                    500, "", 1},
        HostileCase{"GemsToTheCeiling",
                    R"({"state":"success","Gems":)" + std::to_string(ReplyRules::kMaxGems - 40) + "}",
                    ReplyRules::kMaxGems, 1, 500, "", 1},
        HostileCase{"GemsBeyondAnInt", R"({"state":"success","Gems":99999999999})", 40, 0, 500, "", 1},
        HostileCase{"NegativeGems", R"({"state":"success","Gems":-30})", 40, 0, 500, "", 1},
        HostileCase{"NoType", R"({"state":"success","Gems":5,"score":"900"})", 45, 1, 500, "", 1},
        HostileCase{"ScoreOverflows", R"({"state":"success","type":2,"score":"99999999999999999999999"})", 40,
                    1, 500, "", 1},
        HostileCase{"ScoreBeyondAnInt", R"({"state":"success","type":2,"score":"2147483648"})", 40, 1, 500,
                    "", 1},
        HostileCase{"NegativeScore", R"({"state":"success","type":2,"score":"-900"})", 40, 1, 500, "", 1},
        HostileCase{"ScoreNotText", R"({"state":"success","type":2,"score":900})", 40, 1, 500, "", 1},
        HostileCase{"ScoreUnreadable", R"({"state":"success","type":2,"score":"lots","LevelScoreString":7})",
                    40, 1, 500, "", 1},
        HostileCase{"ScoreTheLargestInt",
                    R"({"state":"success","type":2,"score":")" + std::to_string(kMaxInt) + "\"}", 40, 1,
                    kMaxInt, "", 1},
        HostileCase{"LevelStringsBroken",
                    R"({"state":"success","type":2,"score":"10","LevelScoreString":"9|x|9|9|9|9",)"
                    R"("LevelStarString":")" +
                        std::string(5000, '3') + "\"}",
                    40, 1, 500, "", 1},
        HostileCase{"TooDeep", "{\"state\":" + std::string(40, '[') + std::string(40, ']') + "}", 40, 0, 500,
                    "", 1},
        HostileCase{"Empty", "", 40, 0, 500, "", 0}),
    CaseName());

// The configuration's rules run in order: a bad key ends the handling there, the keys before it stay
// applied and stored, and nothing is reported.
TEST_F(PhoneInterfaceTest, ABadConfigurationKeyEndsTheHandlingThere) {
    // Each pair replaces a good entry with a bad one: a number sent as text, a key that is missing
    // because it was renamed, and a null in place of a string.
    const std::vector<std::pair<std::string, std::string>> cut = {
        {"\"updateVer\":5", "\"updateVer\":\"5\""},
        {"\"TuiAppId\":\"com.example.hopgarden\"", "\"TuiAppIdent\":1"},
        {"\"IAd_Unit\":\"ca-unit-0123456789\"", "\"IAd_Unit\":null"},
    };
    // Each part starts again from the full reply, so it has a single defect. The store is shared,
    // and the defects lie further along in the order of the rules each time, so every part gets
    // past the point where the one before it stopped.
    std::string reply = kFullConfiguration;
    reply.replace(reply.find(cut[0].first), cut[0].first.size(), cut[0].second);
    Answer(ScriptedServer::OnlineConfig, reply);
    Configure();
    EXPECT_EQ(world.log.Count(
                  "server reply: \"updateVer\" is not a whole number; the rest of the reply is ignored"),
              1);
    EXPECT_EQ(store().web_config_version, 3);
    EXPECT_EQ(store().RateAppId, "rate-7");
    // The bad value is not converted, so the version keeps its initial 0, and the icon that comes
    // later in the reply is not reached.
    EXPECT_EQ(store().updateVersion, 0);
    EXPECT_EQ(store().tujian_icon, "");

    reply = kFullConfiguration;
    reply.replace(reply.find(cut[1].first), cut[1].first.size(), cut[1].second);
    Answer(ScriptedServer::OnlineConfig, reply);
    Configure();
    EXPECT_EQ(world.log.Count("server reply: no \"TuiAppId\"; the rest of the reply is ignored"), 1);
    // The icon is handled before the app id, so it is applied and stored although the id is
    // missing.
    EXPECT_EQ(store().tujian_icon, "hopgarden");
    EXPECT_EQ(publicMethods::ReadStringPrefs("tujian_icon", ""), "hopgarden");
    EXPECT_EQ(store().tujian_appId, "");
    EXPECT_EQ(store().IAd_Unit, "");

    reply = kFullConfiguration;
    reply.replace(reply.find(cut[2].first), cut[2].first.size(), cut[2].second);
    Answer(ScriptedServer::OnlineConfig, reply);
    Configure();
    EXPECT_EQ(store().tujian_appId, "com.example.hopgarden");
    EXPECT_EQ(store().IAd_Unit, "");
    // The null unit stops the handling after the app id was applied, so the keys of the other app
    // stay unset.
    EXPECT_EQ(store().flowtujian_icon, "");
    // The report comes at the end of the handling, so none of the three replies causes one,
    // although each says "success".
    EXPECT_TRUE(updates.heard.empty());
}

TEST(PhoneInterfaceAddress, TheServicePortReplacesOrFollowsTheHost) {
    // With an HTTP scheme a port in the address is replaced, a missing one is added, and a path is
    // kept after it without its last slash. The brackets of an IPv6 host stay, so its colons are
    // not taken for the port. Without a scheme the text is not taken apart: one slash is removed
    // from the end and the port is appended, which turns "example.org//" into "example.org/:7538".
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> cases = {
        {{"http://127.0.0.1/", "7538"}, "http://127.0.0.1:7538"},
        {{"http://127.0.0.1", "7539"}, "http://127.0.0.1:7539"},
        {{"http://127.0.0.1:9000/", "9001"}, "http://127.0.0.1:9001"},
        {{"https://Config.Example:443/games/", "7540"}, "https://Config.Example:7540/games"},
        {{"http://[::1]:9000/", "9002"}, "http://[::1]:9002"},
        {{"example.org//", "7538"}, "example.org/:7538"},
        {{"", "7538"}, ":7538"},
    };
    for (const auto& [given, expected] : cases) {
        EXPECT_EQ(PhoneInterface::adaptationHost(given.first, given.second), expected) << given.first;
    }
    EXPECT_EQ(ServerAddress::PortOf("http://127.0.0.1:9000/"), 9000);
    // No value stands for two cases, an address that names no port and one whose scheme is not
    // HTTP, even if it names a port.
    EXPECT_EQ(ServerAddress::PortOf("http://127.0.0.1/"), std::nullopt);
    EXPECT_EQ(ServerAddress::PortOf("ftp://127.0.0.1:9000/"), std::nullopt);
}

}  // namespace
