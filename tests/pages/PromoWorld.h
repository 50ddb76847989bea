#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferenceStore.h"
#include "pages/FlowAds.h"
#include "pages/GameStage.h"
#include "pages/PageInterface.h"
#include "services/PhoneInterface.h"
#include "tests/services/IconServer.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempFolder.h"

namespace pagestest {

// A bridge that records the store pages, rate pages and statistics it is asked for.
class RecordingBridge : public PhoneInterface {
  public:
    void OpenStoreApp(const std::string& appId) override { stores.push_back(appId); }
    void OpenRatePage() override { ++ratePages; }
    void SubmitTuiStatistics(const std::string& package, int adtype) override {
        statistics.push_back(package + ":" + std::to_string(adtype));
    }

    std::vector<std::string> stores;
    std::vector<std::string> statistics;
    int ratePages = 0;
};

// The game's scene on a real preference store and cache folder, with an icon server on 127.0.0.1 as the
// configuration and image server and a recording bridge in the platform's place.
class PromoWorld {
  public:
    // The recommended app and the floating app of the tests, both with the icon "hop".
    static constexpr const char* kIcon = "hop";
    static constexpr const char* kAppId = "com.example.hop";
    static constexpr const char* kFlowAppId = "com.example.hop.flow";

    PromoWorld();
    ~PromoWorld();

    // Runs the start-up past the service check and puts the recording bridge in place.
    void Start();
    // Frames with a short real pause between them, so transfers make progress, until done() holds
    // (true) or the frames run out (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000);
    // A page change through the stage, run until the new page is shown.
    void Go(int pageIndex);
    PageInterface* page() const;
    FlowAds* flowAds() const { return stage->FlowAdsObject(); }
    // A PNG icon of a few pixels.
    static std::string IconPng();
    // Whether the cache folder holds any file.
    bool CacheEmpty() const;

    TempFolder folder;
    engine::DataFolder data{folder.path()};
    engine::PreferenceStore preferences{data.preferencesFile()};
    // Before the world, so that the scene's connections close before the server stops.
    IconServer server;
    HeadlessWorld world;
    GameStage* stage = nullptr;
    RecordingBridge* bridge = nullptr;
};

}  // namespace pagestest
