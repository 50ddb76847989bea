#pragma once

#include <string>

#include "core/display/DisplayObject.h"
#include "engine/base/Log.h"

// The bridge to the phone's application layer: advertisements, leaderboard, toasts, message boxes,
// store pages, network state, and the requests to the configuration server. Every operation here does
// nothing; the platform bridges derive from this class and override what their platform provides, so
// the player data store calls them through this base.
class PhoneInterface : public Norvane::Core::Display::DisplayObject {
  public:
    // Whole engine seconds of the last permitted server request; -1 before the first.
    int lastConnectTime = -1;

    virtual void init() {}
    virtual void ShowMoreGame() {}
    virtual void ShowLeaderBoard() {}
    virtual void SubmitScoreAuto(int) {}
    virtual void SubmitScoreAuto() {}
    virtual void SubmitInfiniteScoreAuto() {}
    virtual void SubmitHighScore() {}
    virtual void TostMessage(const std::string&) {}
    virtual void ShowFeedBack() {}
    virtual void ShowFaceBook() {}
    virtual void ShowTwitter() {}
    virtual void ShowShare() {}
    virtual void ShowInterstitial() {}
    virtual void HideAd() {}
    virtual void ShowAd() {}
    virtual void SaveScoreData(const std::string&) {}
    virtual void SaveStarData(const std::string&) {}
    virtual void LeaderBoardScoreCallback(const std::string&) {}
    virtual void ShowWindows(const std::string&, const std::string&) {}
    virtual void GetNetWorkState() {}
    virtual void OpenRatePage() {}
    virtual void OpenStoreApp(const std::string&) {}

    // Server requests. Here they do nothing: the platform bridges make them on the HTTP client.
    virtual void RequestGameData() {}
    // Asks the configuration server for the online configuration; the answer comes as the data event
    // "Event_UpdateComplete" from the bridge. Without a platform bridge there is no server to ask.
    virtual void UpdateOnlineConfig() {
        engine::Log::Info("PhoneInterface: UpdateOnlineConfig skipped, no platform bridge");
    }
    virtual void SaveLeveStarAndScore(int, const std::string&, const std::string&) {}
    // Counts an opening of a promoted app (adtype: Constant::WinsTuiType or FlowTuiType); not throttled.
    virtual void SubmitTuiStatistics(const std::string& /*package*/, int /*adtype*/) {}
    // Server requests sent and not yet answered.
    virtual int requestsInFlight() const { return 0; }
};
