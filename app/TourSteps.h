#pragma once

#include <vector>

#include "app/Tour.h"

namespace engine {
class DataFolder;
}

// The review tour: a picture of every page and window of the game, reached through the game's own
// operations and a finger on the real pointer path, and the player data it starts from.
class TourSteps {
  public:
    // The name of the promoted app's icon that the tour's data folder holds as already downloaded.
    static constexpr const char* kIconName = "touricon";

    // The steps in order; a new picture is a new line of the list in TourSteps.cpp.
    static std::vector<Tour::Step> Review();
    // Fills a fresh data folder with what a player's could hold by the time of these pictures: the
    // online settings that show the shop, and a downloaded icon for the popup's image row. Run once
    // the preference store is attached, before the stage starts.
    static void PrepareData(const engine::DataFolder& data);
};
