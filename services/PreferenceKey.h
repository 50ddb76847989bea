#pragma once

#include <string>
#include <string_view>

// The keys of the player's values in the preference store. The stored file depends on these texts:
// never change one.
class PreferenceKey {
  public:
    static constexpr std::string_view levelStarString = "levelStarString";
    static constexpr std::string_view levelScoreString = "levelScoreString";
    static constexpr std::string_view HintString = "HintString";
    static constexpr std::string_view GemNum = "GemNum";
    static constexpr std::string_view LastTimes = "LastTimes";
    static constexpr std::string_view LastEarnTimes = "LastEarnTimes";
    static constexpr std::string_view earn_gem = "earn_gem";
    static constexpr std::string_view activate = "activate";
    static constexpr std::string_view local_config_version = "local_config_version";
    static constexpr std::string_view web_config_version = "web_config_version";
    static constexpr std::string_view InterAd_rate = "InterAd_rate";
    static constexpr std::string_view showhelp = "showhelp";
    static constexpr std::string_view PhoneName = "PhoneName";
    static constexpr std::string_view UserEmails = "UserEmails";
    static constexpr std::string_view updateVersion = "updateVersion";
    static constexpr std::string_view updateTimeCha = "updateTimeCha";
    static constexpr std::string_view Rated = "Rated";
    static constexpr std::string_view InAdShow = "InAdShow";
    static constexpr std::string_view IAdShow = "IAdShow";
    static constexpr std::string_view IAdUnit = "IAdUnit";
    static constexpr std::string_view RateAppId = "RateAppId";
    static constexpr std::string_view tujian_icon = "tujian_icon";
    static constexpr std::string_view tujian_appId = "tujian_appId";
    static constexpr std::string_view flowtujian_icon = "flowtujian_icon";
    static constexpr std::string_view flowtui_appleId = "flowtui_appleId";
    static constexpr std::string_view flowAppInfo = "flowAppInfo";
    static constexpr std::string_view tuijian_Rate = "tuijian_Rate";
    static constexpr std::string_view ServerHost = "ServerHost";
    static constexpr std::string_view LastPopRateTimes = "LastPopRateTimes";
    static constexpr std::string_view LastPopTuiTimes = "LastPopTuiTimes";

    // The best score of a leaderboard index.
    static std::string HIGHSCORES(int index) { return "HIGHSCORES_" + std::to_string(index); }
    // Set to 1 when the player opened the recommended app from a prompt.
    static std::string Tui(std::string_view appId) { return std::string(appId) + "_tui"; }
    // Set to 1 when the player pressed the floating icon of that app.
    static std::string FlowTui(std::string_view appId) { return std::string(appId) + "_flowtui"; }
};
