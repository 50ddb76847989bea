#pragma once

#include <filesystem>
#include <vector>

#include "app/Tour.h"

namespace engine {
class DataFolder;
}

// The review tour: a picture of every page and window of the game, reached through the game's own
// operations and a finger on the real pointer path, and the player data it starts from.
class TourSteps {
  public:
    // The name of the promoted apps' icon that the tour's data folder holds as already downloaded, and
    // the apps the online configuration of the pictures promotes.
    static constexpr const char* kIconName = "hopgarden";
    static constexpr const char* kAppId = "com.example.hopgarden";
    static constexpr const char* kFlowAppId = "com.example.hopgarden.flow";
    static constexpr const char* kFlowAppInfo = "Hop Garden, the new puzzle";

    // The steps in order; a new picture is a new line of the list in TourSteps.cpp.
    static std::vector<Tour::Step> Review();
    // Fills a fresh data folder with what a player's could hold by the time of these pictures: the
    // online settings that show the shop and promote an app, and that app's icon as downloaded (the
    // baked one of the assets folder when it is there). Run once the preference store is attached,
    // before the stage starts.
    static void PrepareData(const engine::DataFolder& data, const std::filesystem::path& assets);
};
