#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "services/AndroidChannel.h"
#include "services/PhoneInterface.h"

// The bridge to the Android application layer. Each operation hands one event (a name and a text
// argument) to the activity's "onEvent"; most are held back under the debug switch, some log instead.
// The phone side answers later with named messages of one text argument to this bridge's node,
// "AndroidManager"; those arguments come from outside and are checked as they arrive.
class AndroidInterface : public PhoneInterface {
  public:
    // The scene node the phone side addresses its answers to.
    static constexpr std::string_view kNodeName = "AndroidManager";
    // The event name of a score submission: the name and one NUL character, 16 characters in all, as
    // the phone side matches it.
    inline static const std::string kSubmitScoreEvent{"SubmitScoreAuto\0", 16};
    // The longest account e-mail taken from the phone side (the longest address mail can carry).
    static constexpr std::size_t kMaxUserEmailLength = 254;
    // The longest server address taken from the phone side.
    static constexpr std::size_t kMaxServerHostLength = 2048;

    // The running app's activity, which init fetches; set by the app, none in a plain test (see
    // RunState).
    inline static AndroidChannel* currentActivity = nullptr;

    // Where the events go; none until init has fetched an activity.
    AndroidChannel* activity = nullptr;

    // Names the node "AndroidManager" and, unless debugging, fetches the current activity; nothing once
    // an activity is held.
    void init() override;

    void ShowMoreGame() override;
    void OpenStoreApp(const std::string& url) override;
    void TostMessage(const std::string& msg) override;
    void ShowFeedBack() override;
    void ShowFaceBook() override;
    void ShowTwitter() override;
    void ShowShare() override;
    void ShowWindows(const std::string& title, const std::string& content) override;
    void GetNetWorkState() override;
    void ShowLeaderBoard() override;
    // Submits the best score of a leaderboard when it is above what was submitted before; the
    // submission is marked for the next server upload even when it is not sent to the phone.
    void SubmitScoreAuto(int index) override;
    void SaveStarData(const std::string& data) override;
    void SaveScoreData(const std::string& data) override;
    // Asks the phone side for the player's saved game data.
    void ReadLoaclData();
    void ShowInterstitial() override;
    void HideAd() override;
    void ShowAd() override;

    // Answers of the phone side.
    // The player's leaderboard score in decimal: raises the submitted and the local best score.
    void LeaderBoardScoreCallback(const std::string& score) override;
    // Stars per level: not used.
    void LoadStarDataCallBack(const std::string& StarStr);
    // Scores per level: taken when they reach further than the unlocked level.
    void LoadScoreDataCallBack(const std::string& ScoreStr);
    // "0" without a network, anything else with one.
    void CallBackNetState(const std::string& State);
    // "1" enables earning gems; an http or https address that differs from the current one becomes the
    // configuration server's address.
    void BackUmengData(const std::string& Value);
    // The player's account e-mail.
    void BackUserNameData(const std::string& Value);

    bool Receive(std::string_view name, const engine::Variant& param) override;

  protected:
    // Names the node and, unless debugging, fetches the activity.
    void Start() override;

  private:
    // Hands the event to the activity, fetching it first when none is held; without one the event is
    // dropped with a log line.
    void Send(const std::string& name, const std::string& argument);
    // Sends unless debugging.
    void SendUnlessDebug(const std::string& name, const std::string& argument);
    // Under the debug switch: logs the line and returns true.
    static bool LogUnderDebug(const std::string& line);
};
