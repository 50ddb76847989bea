/*
 * Connects the game to the stage and to the upload marks on the iPhone side. init attaches the
 * GameCenter component, and its presence is what later lets SubmitScoreAuto mark a best score in
 * the lists of GameData. The advertisement calls are forwarded to the stage found by OwnStage, and
 * several others only write a log line.
 */
#include "services/IphoneInterface.h"

#include <cstddef>

#include "core/display/IStage.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "services/BridgeStage.h"
#include "services/GameData.h"

void IphoneInterface::init() {
    if (!GameData::getInstance().enableLeaderBoard()) {
        return;
    }
    BridgeStage* stage = OwnStage();
    if (stage == nullptr) {
        return;
    }
    engine::Node& holder = stage->GetObject();
    GameCenterObj = &holder.AddComponent<GameCenter>();
    holder.SetParent(&node(), false);
}

void IphoneInterface::SubmitScoreAuto(int index) {
    GameData& data = GameData::getInstance();
    const int best = data.getHighScore(index);
    const auto at = static_cast<std::size_t>(index);
    // A negative index becomes a huge std::size_t in the conversion above, so these bounds checks
    // reject it along with an index past the end.
    if (best == 0 || !GameCenterObj || at >= data.SubmitHighScore.size() ||
        at >= data.CanSubmitToServer.size()) {
        return;
    }
    // Only a rise sets the flag: with 500 marked, a best of 500 changes nothing, while 620 is
    // stored and flagged.
    if (data.SubmitHighScore[at] < best) {
        data.SubmitHighScore[at] = best;
        data.CanSubmitToServer[at] = true;
    }
}

void IphoneInterface::ShowAd() {
    if (BridgeStage* stage = OwnStage()) {
        stage->ShowAd();
    }
}

void IphoneInterface::HideAd() {
    if (BridgeStage* stage = OwnStage()) {
        stage->HideAd();
    }
}

void IphoneInterface::ShowInterstitial() {
    if (BridgeStage* stage = OwnStage()) {
        stage->ShowInterstitial();
    }
}

void IphoneInterface::SaveScoreData(const std::string& data) {
    engine::Log::Info(data);
}

void IphoneInterface::SaveStarData(const std::string& data) {
    engine::Log::Info(data);
}

void IphoneInterface::ShowFeedBack() {
    TraceUnderDebug("openWebUrl==FeedBackUrl");
}

void IphoneInterface::ShowFaceBook() {
    TraceUnderDebug("openWebUrl==FaceBookUrl");
}

void IphoneInterface::OpenStoreApp(const std::string& appleId) {
    TraceUnderDebug("OpenStoreApp===" + appleId);
}

void IphoneInterface::ShowMoreGame() {
    TraceUnderDebug("ShowMoreGame");
}

BridgeStage* IphoneInterface::OwnStage() const {
    // The cast yields null both when there is no stage and when the stage is of another type, so
    // callers must test the result.
    auto* stage = dynamic_cast<BridgeStage*>(this->stage());
    if (stage == nullptr) {
        engine::Log::Warning("IphoneInterface: not on a stage");
    }
    return stage;
}

void IphoneInterface::TraceUnderDebug(const std::string& line) {
    if (GameData::IsDebug) {
        engine::Log::Info(line);
    }
}
