#include "pages/winImageload.h"

#include "engine/base/Log.h"
#include "engine/platform/PngCodec.h"
#include "engine/render/PictureStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "services/GameData.h"

void winImageload::init(std::shared_ptr<engine::ParamMap> /*para*/) {
    iconName_ = GameData::getInstance().tujian_icon;
    const std::string name = iconName_ + ".png";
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
    std::optional<engine::RgbaImage> icon = engine::PngCodec::Decode(result.body);
    if (!icon) {
        loadErrorHandle(result);
        return;
    }
    engine::Node* images = Images.get();
    auto* sprite = images == nullptr ? nullptr : images->GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) {
        engine::Log::Warning("winImageload has no sprite for the icon");
        return;
    }
    // The icon is drawn from the scene's pictures, under the name it is cached by.
    if (!node().scene().pictures().Put(iconName_, std::move(*icon))) {
        return;
    }
    sprite->setSprite(engine::PictureStore::kAtlas, iconName_);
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
