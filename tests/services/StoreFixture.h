#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/PreferenceStore.h"
#include "services/PhoneInterface.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

// A bridge double that records each call as "name" or "name:argument".
class RecordingPhone : public PhoneInterface {
  public:
    void ShowMoreGame() override { calls.push_back("ShowMoreGame"); }
    void ShowLeaderBoard() override { calls.push_back("ShowLeaderBoard"); }
    void SubmitScoreAuto(int index) override { calls.push_back("SubmitScoreAuto:" + std::to_string(index)); }
    void TostMessage(const std::string& msg) override { calls.push_back("TostMessage:" + msg); }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    void HideAd() override { calls.push_back("HideAd"); }
    void ShowAd() override { calls.push_back("ShowAd"); }
    void ShowWindows(const std::string& title, const std::string& content) override {
        calls.push_back("ShowWindows:" + title + "|" + content);
    }
    void GetNetWorkState() override { calls.push_back("GetNetWorkState"); }
    void OpenStoreApp(const std::string& url) override { calls.push_back("OpenStoreApp:" + url); }
    void RequestGameData() override { calls.push_back("RequestGameData"); }
    void SaveLeveStarAndScore(int score, const std::string& stars, const std::string& scores) override {
        calls.push_back("Upload:" + std::to_string(score) + "," + stars + "," + scores);
    }
    using PhoneInterface::SubmitScoreAuto;

    std::vector<std::string> calls;
};

// A clean player data store on a preference file of its own, with a headless scene for the screen
// and a fixed calendar for the clock, set to a plain weekday in 2026 (noon UTC).
class StoreFixture : public ::testing::Test {
  protected:
    StoreFixture();
    ~StoreFixture() override;

    // Closes the preference file and opens it again, as a new run of the game does.
    void ReopenStore();
    // The start-up of the game on the current preference file, as a fresh process seeded with `seed`:
    // a fresh store, InitAry, InitGameData.
    void StartGame(std::uint64_t seed = engine::Random::kStartSeed);
    RecordingPhone& AttachBridge();

    TempFolder folder;
    HeadlessWorld world;
    engine::DataFolder data{folder.path()};
    std::unique_ptr<engine::PreferenceStore> prefs;
    engine::DeviceFacts device{data, world.scene};
};
