/*
 * Fills a popup row with the recommended app's icon: init starts the read and keeps the request,
 * and the completion handler puts the picture on the sprite and reveals its node.
 */
#include "pages/winImageload.h"

#include "config/Constant.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/base/Log.h"
#include "engine/render/PictureStore.h"
#include "engine/render/SpriteRenderer.h"
#include "services/GameData.h"
#include "services/UHttp.h"

using Norvane::Core::Events::EventHandlerFunction;

void winImageload::init(std::shared_ptr<engine::ParamMap> /*para*/) {
    const GameData& data = GameData::getInstance();
    Http = &UHttp::ReadIcon(node(), data.tujian_icon, data.ServerHost + std::string(Constant::image_Path),
                            EventHandlerFunction::Of<&winImageload::loadCompletedHandle>(*this),
                            EventHandlerFunction::Of<&winImageload::loadErrorHandle>(*this));
}

void winImageload::loadCompletedHandle() {
    engine::Node* images = Images.get();
    auto* sprite = images == nullptr ? nullptr : images->GetComponent<engine::SpriteRenderer>();
    const UHttp* http = Http.get();
    // Node, sprite and request are looked up anew, since Dispose may have cleared the request;
    // without a picture the node is not activated.
    if (sprite == nullptr || http == nullptr || http->GetTexture().empty()) {
        engine::Log::Warning("winImageload has no sprite or no picture for the icon");
        return;
    }
    sprite->setSprite(engine::PictureStore::kAtlas, http->GetTexture());
    sprite->setSortingLayerName(kSortingLayer);
    sprite->setSortingOrder(1);
    images->SetActive(true);
}

void winImageload::Dispose() {
    Popup_Root = nullptr;
    // The request is disposed before the reference is cleared, as Http is the row's own handle to
    // it.
    if (UHttp* http = Http.get()) {
        http->Dispose();
    }
    Http = nullptr;
    PopupRow::Dispose();
}
