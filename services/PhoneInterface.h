#pragma once

#include <string>
#include <string_view>

#include "core/display/DisplayObject.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Ref.h"

namespace engine {
class JsonReader;
}

// The bridge to the phone's application layer: advertisements, leaderboard, toasts, message boxes,
// store pages, network state, and the requests to the configuration server. Every platform operation
// here does nothing; the platform bridges derive from this class and override what their platform
// provides, so the player data store calls them through this base. The server requests are the base's
// own: form POSTs on an HTTP client of the bridge, answered in a later frame, never blocking one, and
// cancelled when the bridge is destroyed.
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

    // Asks for the device's saved data, which also registers it; throttled.
    virtual void RequestGameData();
    // Asks for the online configuration; throttled. The outcome comes as the data event
    // "Event_UpdateComplete" on this bridge: EventData (1, "success"), or (the reply's error_type,
    // "error").
    virtual void UpdateOnlineConfig();
    // Uploads the player's best score and level strings; throttled.
    virtual void SaveLeveStarAndScore(int score, const std::string& stardata, const std::string& scoredata);
    // Counts an opening of a promoted app (adtype: Constant::WinsTuiType or FlowTuiType); not throttled.
    virtual void SubmitTuiStatistics(const std::string& package, int adtype);
    // Server requests sent and not yet answered.
    virtual int requestsInFlight() const;

    // Whether a request may go now: not within Constant::CONNECTSPACETIME seconds of engine time of
    // the last permitted one, which this records.
    bool enableConnectService();
    // The server's address on a service port: one trailing "/" removed and the port set to `part`
    // (replacing a port the address names).
    static std::string adaptationHost(const std::string& hostStr, const std::string& part);
    // Applies the reply rule `key` (see ReplyRules); false when the handling of the reply ends here.
    static bool SaveKeyValue(const std::string& key, const std::string& JsonStr,
                             const engine::JsonReader& data);

    // The log line of a request not sent for want of a server's address in ServerHost.
    static std::string NoServerLine(std::string_view request);

    // The reply handlers, run with the finished transfer of each request.
    void GameDataReplied(const engine::HttpResult& result);
    void OnlineConfigReplied(const engine::HttpResult& result);
    void UploadReplied(const engine::HttpResult& result);

  private:
    using Replied = void (PhoneInterface::*)(const engine::HttpResult&);

    // Posts the form unless enableConnectService refuses it.
    void PostThrottled(std::string_view request, int portOffset, const engine::FormFields& fields,
                       Replied replied);
    // Posts the form to the service on BasePort + offset; with no server's address in ServerHost nothing
    // is sent: one log line naming the request, and the network counts as unavailable.
    void Post(std::string_view request, int portOffset, const engine::FormFields& fields, Replied replied);
    engine::HttpClient& Http();
    void DispatchUpdateComplete(int intData, const std::string& strData);

    engine::Ref<engine::HttpClient> http_;
};
