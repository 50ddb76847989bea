#pragma once

#include <memory>
#include <string>

#include "engine/base/DesignSpace.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "pages/PopupRow.h"

class UHttp;

// The popup row that shows the recommended app's icon: read from the local cache, or downloaded from
// the configuration server's icon folder and cached.
class winImageload : public PopupRow {
  public:
    static constexpr int kHeight = 80;
    static constexpr const char* kSortingLayer = engine::DesignSpace::kWinAdLayer;

    winImageload() : PopupRow(kHeight) {}

    engine::Ref<Popup> Popup_Root;
    engine::Ref<UHttp> Http;
    // Editor data: the node whose sprite shows the icon, hidden until the icon is read.
    engine::Ref<engine::Node> Images;

    void init(std::shared_ptr<engine::ParamMap> para) override;
    void loadCompletedHandle();
    // A missing or broken icon leaves the row empty; nothing is reported to the player.
    void loadErrorHandle() {}
    void Dispose() override;
};
