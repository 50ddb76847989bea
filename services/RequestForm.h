#pragma once

#include <string>

#include "engine/platform/HttpClient.h"

class GameBaseData;

// The form fields of the four requests to the configuration server, in the order the server reads
// them, from the player data store's values; whole numbers in decimal.
class RequestForm {
  public:
    // A device's saved data (and its registration).
    static engine::FormFields GameData(const GameBaseData& data);
    // The player's result: the game-data fields with the gems, the score and both level strings.
    static engine::FormFields Upload(const GameBaseData& data, int score, const std::string& stardata,
                                     const std::string& scoredata);
    // The online configuration; asks for version 0 under the debug switch, so that every value comes.
    static engine::FormFields OnlineConfig(const GameBaseData& data);
    // One opening of a promoted app (adtype: Constant::WinsTuiType or FlowTuiType).
    static engine::FormFields Statistics(const GameBaseData& data, const std::string& package, int adtype);

    // "iphone" on the iPhone platform, else "android".
    static std::string phoneType();
};
