#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/DesignSpace.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "pages/PopupRow.h"

// The popup row that shows the recommended app's icon. The icon is read from the local cache folder;
// fetching it from the image server is not part of this row yet.
class winImageload : public PopupRow {
  public:
    static constexpr int kHeight = 80;
    static constexpr const char* kSortingLayer = engine::DesignSpace::kWinAdLayer;

    // The cache folder the icon is read from; set by the app from its data folder.
    inline static std::filesystem::path CacheFolder;

    winImageload() : PopupRow(kHeight) {}

    engine::Ref<Popup> Popup_Root;
    engine::Ref<engine::HttpClient> Http;
    // Editor data: the node whose sprite shows the icon, hidden until the icon is read.
    engine::Ref<engine::Node> Images;

    void init(std::shared_ptr<engine::ParamMap> para) override;
    void loadCompletedHandle(const engine::HttpResult& result);
    void loadErrorHandle(const engine::HttpResult& result);
    void Dispose() override;

  private:
    // The name of the icon this row reads, which its picture is kept under.
    std::string iconName_;
};
