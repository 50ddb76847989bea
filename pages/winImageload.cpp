#include "pages/winImageload.h"

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/Renderer.h"
#include "services/GameData.h"

void winImageload::init(std::shared_ptr<engine::ParamMap> /*para*/) {
    const std::string name = GameData::getInstance().tujian_icon + ".png";
    engine::Log::Info("winImageload: " + name + " is read from the local cache only");
    engine::Node& holder = node().scene().CreateNode("Http", &node());
    Http = &holder.AddComponent<engine::HttpClient>(engine::HttpSettings{}, CacheFolder);
    Http->ReadCacheFile(name, engine::HttpKind::Image, engine::Ref<engine::Behaviour>(this),
                        [this](const engine::HttpResult& result) {
                            if (result.ok) {
                                loadCompletedHandle(result);
                            } else {
                                loadErrorHandle(result);
                            }
                        });
}

void winImageload::loadCompletedHandle(const engine::HttpResult& result) {
    if (!engine::PngCodec::Decode(result.body)) {
        loadErrorHandle(result);
        return;
    }
    engine::Node* images = Images.get();
    engine::Renderer* sprite = images == nullptr ? nullptr : images->GetComponent<engine::Renderer>();
    if (sprite == nullptr) {
        engine::Log::Warning("winImageload has no sprite for the icon");
        return;
    }
    sprite->setSortingLayerName(kSortingLayer);
    sprite->setSortingOrder(1);
    images->SetActive(true);
}

// A missing or broken icon leaves the row empty; nothing is reported to the player.
void winImageload::loadErrorHandle(const engine::HttpResult& /*result*/) {}

void winImageload::Dispose() {
    Popup_Root = nullptr;
    if (engine::HttpClient* http = Http.get()) {
        http->node().Destroy();
    }
    Http = nullptr;
    PopupRow::Dispose();
}
