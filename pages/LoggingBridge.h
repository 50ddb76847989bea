#pragma once

#include <string>
#include <string_view>

#include "services/PhoneInterface.h"

// The bridge the stage attaches until a platform bridge answers the game: every platform request is
// dropped with one log line naming it, so a run shows what the game asked of the phone. A message box
// is the exception: it is drawn in the game's window, over the current page. The server requests are
// the base's own.
class LoggingBridge : public PhoneInterface {
  public:
    void init() override { Drop("init"); }
    void ShowMoreGame() override { Drop("ShowMoreGame"); }
    void ShowLeaderBoard() override { Drop("ShowLeaderBoard"); }
    void SubmitScoreAuto(int) override { Drop("SubmitScoreAuto"); }
    void SubmitScoreAuto() override { Drop("SubmitScoreAuto"); }
    void SubmitInfiniteScoreAuto() override { Drop("SubmitInfiniteScoreAuto"); }
    void SubmitHighScore() override { Drop("SubmitHighScore"); }
    void TostMessage(const std::string&) override { Drop("TostMessage"); }
    void ShowFeedBack() override { Drop("ShowFeedBack"); }
    void ShowFaceBook() override { Drop("ShowFaceBook"); }
    void ShowTwitter() override { Drop("ShowTwitter"); }
    void ShowShare() override { Drop("ShowShare"); }
    void ShowInterstitial() override { Drop("ShowInterstitial"); }
    void HideAd() override { Drop("HideAd"); }
    void ShowAd() override { Drop("ShowAd"); }
    void SaveScoreData(const std::string&) override { Drop("SaveScoreData"); }
    void SaveStarData(const std::string&) override { Drop("SaveStarData"); }
    void LeaderBoardScoreCallback(const std::string&) override { Drop("LeaderBoardScoreCallback"); }
    void ShowWindows(const std::string& title, const std::string& content) override;
    void GetNetWorkState() override { Drop("GetNetWorkState"); }
    void OpenRatePage() override { Drop("OpenRatePage"); }
    void OpenStoreApp(const std::string&) override { Drop("OpenStoreApp"); }

    // The log line of a dropped request.
    static std::string DropLine(std::string_view operation);

  private:
    static void Drop(std::string_view operation);
};
