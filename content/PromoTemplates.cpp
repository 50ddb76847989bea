/*
 * Builds the template of the floating promotion icon. Its builder puts FlowAds on the root node,
 * then hangs three child nodes under it for the picture, the press area and the holder of the
 * scrolling line, and stores pointers to their components in the FlowAds fields. Each template
 * here is a function-local static, so the first call makes it and later calls return the same
 * object.
 */
#include "content/PromoTemplates.h"

#include <string>

#include "content/DesignUnits.h"
#include "content/fonts/BitmapFonts.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace content {

using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Display::Anim::AnimScale;
using Norvane::Core::Fonts::MoveImageTxt;

namespace {

const engine::Prefab<MoveImageTxt>& ScrollingLine() {
    static const engine::Prefab<MoveImageTxt> prefab("Fonts", [](engine::Node& root) -> MoveImageTxt& {
        auto& text = root.AddComponent<MoveImageTxt>();
        BitmapFonts::Wire(text);
        return text;
    });
    return prefab;
}

}  // namespace

const engine::Prefab<FlowAds>& PromoTemplates::FlowAds_link() {
    static const engine::Prefab<FlowAds> prefab("FlowAds", [](engine::Node& root) -> FlowAds& {
        auto& flowAds = root.AddComponent<FlowAds>();
        engine::Scene& scene = root.scene();

        engine::Node& icon = scene.CreateNode("ImageAnim", &root);
        icon.setLocalPosition(DesignOffset(0, kIconDrop));
        // The sprite draws nothing until the downloaded icon is put on it.
        auto& sprite = icon.AddComponent<engine::SpriteRenderer>(std::string(), std::string(),
                                                                 DesignSize(kIconSide, kIconSide));
        sprite.setSortingLayerName(FlowAds::kSortingLayer);
        flowAds.ImageAnim = &icon.AddComponent<AnimScale>();

        engine::Node& button = scene.CreateNode("Btn", &root);
        // Same offset and side as the icon, so the press area covers the picture exactly; change
        // one and the other must follow.
        button.setLocalPosition(DesignOffset(0, kIconDrop));
        auto& collider = button.AddComponent<engine::BoxCollider>(DesignSize(kIconSide, kIconSide));
        collider.setSortingLayerName(FlowAds::kSortingLayer);
        flowAds.Btn = &button.AddComponent<SimpleButton>();

        engine::Node& info = scene.CreateNode("appInfo", &root);
        // 75 + 43 = 118 design units below the root. The icon's lower edge is at 75 + 30 = 105, so
        // the line's centre lies 13 units under it.
        info.setLocalPosition(DesignOffset(0, kIconDrop + kInfoDrop));
        flowAds.appInfo = &info.AddComponent<DisplayObjectContainer>();
        // FlowAds gets the line's template, not a finished line: no text node is made here.
        flowAds.Fonts_link = ScrollingLine();
        return flowAds;
    });
    return prefab;
}

}  // namespace content
