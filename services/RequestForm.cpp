/*
 * Turns the player data store's values into the field lists of the server requests. The synctype
 * field is "updatedata" in both game-data forms and "branddata" in the online configuration form;
 * the statistics form has none. Not everything comes from the passed store: the gem count, the
 * platform and the debug switch are read from GameConfig and GameData at the time of the call.
 */
#include "services/RequestForm.h"

#include "config/Constant.h"
#include "config/GameConfig.h"
#include "services/GameBaseData.h"
#include "services/GameData.h"

namespace {

constexpr const char* kGameDataSync = "updatedata";
constexpr const char* kOnlineConfigSync = "branddata";
// Marks the statistics of a real opening.
constexpr int kValidStatistics = 2;

}  // namespace

engine::FormFields RequestForm::GameData(const GameBaseData& data) {
    return {{"synctype", kGameDataSync}, {"appId", std::to_string(data.appId)},
            {"phoneType", phoneType()},  {"phoneId", data.Phone_UUID},
            {"Ratio", data.PhoneRatio},  {"PName", data.Phone_Name},
            {"Emails", data.UserEmails}};
}

engine::FormFields RequestForm::Upload(const GameBaseData& data, int score, const std::string& stardata,
                                       const std::string& scoredata) {
    // The score and the level strings are the caller's choice, while the gems are the current
    // global count.
    return {{"synctype", kGameDataSync},
            {"appId", std::to_string(data.appId)},
            {"phoneType", phoneType()},
            {"phoneId", data.Phone_UUID},
            {"gems", std::to_string(GameConfig::GEMNUM)},
            {"score", std::to_string(score)},
            {"lStarString", stardata},
            {"lScoreString", scoredata},
            {"Ratio", data.PhoneRatio},
            {"PName", data.Phone_Name},
            {"Emails", data.UserEmails}};
}

engine::FormFields RequestForm::OnlineConfig(const GameBaseData& data) {
    // Before "::" the name GameData means the store class, not this class's function of the same
    // name, because that lookup skips functions.
    return {{"synctype", kOnlineConfigSync},
            {"appId", std::to_string(data.appId)},
            {"phoneType", phoneType()},
            {"ver", std::to_string(GameData::IsDebug ? 0 : data.updateVersion)}};
}

engine::FormFields RequestForm::Statistics(const GameBaseData& data, const std::string& package, int adtype) {
    return {{"appId", std::to_string(data.appId)}, {"phoneType", phoneType()},
            {"phoneId", data.Phone_UUID},          {"packinfo", package},
            {"adType", std::to_string(adtype)},    {"isvalid", std::to_string(kValidStatistics)}};
}

std::string RequestForm::phoneType() {
    return GameConfig::Platform == Constant::IPHONE ? "iphone" : "android";
}
