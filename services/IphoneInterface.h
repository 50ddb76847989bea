#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "services/GameCenter.h"
#include "services/PhoneInterface.h"

class BridgeStage;

// The bridge to the iPhone's application layer. This build has no iPhone platform calls: scores are
// marked for the server upload, advertisements go to the stage's own operations, and the rest logs
// under the debug switch or does nothing (the leaderboard, the message box and the rate page keep the
// base's no-op).
class IphoneInterface : public PhoneInterface {
  public:
    // The leaderboard service; none while leaderboards are off or before init.
    engine::Ref<GameCenter> GameCenterObj;

    // With leaderboards on, a GameCenter on a fresh node of the stage, under this bridge's node.
    void init() override;
    // Marks the best score of a leaderboard for the server upload when it is above what was marked
    // before; nothing is sent to the phone.
    void SubmitScoreAuto(int index) override;
    void ShowAd() override;
    void HideAd() override;
    void ShowInterstitial() override;
    void SaveScoreData(const std::string& data) override;
    void SaveStarData(const std::string& data) override;
    void ShowFeedBack() override;
    void ShowFaceBook() override;
    void OpenStoreApp(const std::string& appleId) override;
    void ShowMoreGame() override;

  private:
    // The stage this bridge is on; null (logged) when it is on none.
    BridgeStage* OwnStage() const;
    static void TraceUnderDebug(const std::string& line);
};
