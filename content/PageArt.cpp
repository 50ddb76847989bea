#include "content/PageArt.h"

#include "content/DesignUnits.h"
#include "core/display/ScreenAdaptation.h"
#include "engine/render/Material.h"
#include "engine/render/ViewFill.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Scene.h"

namespace content {

using Norvane::Core::Display::ScreenAdaptation;

namespace {

// How far inside its region's edges the background samples its art, in design units. Filtered right
// at an edge, the art mixes with the clear padding around the region in the atlas into a dark fringe,
// which shows wherever that edge lies over other art, as it does during a slide; the art has at least
// one texel a design unit, so half a unit keeps every sample clear of the padding.
constexpr float kEdgeInset = 0.5f;
constexpr float kCaptionRowHeight = 25;
// The surround has a texel every two design units.
constexpr float kSurroundEdgeInset = 2;
// Below the page's own picture, which covers the design area.
constexpr int kSurroundOrder = -1;

void AddSurround(engine::Node& background, const std::string& region) {
    engine::Node& node = background.scene().CreateNode("Surround", &background);
    // The view's centre when the camera is at rest: the camera sits higher by the cut design height.
    const float viewCentreY = ScreenAdaptation::clip_engine_height;
    node.setLocalPosition({0, viewCentreY, 0});
    auto& picture = node.AddComponent<engine::SpriteRenderer>("surrounds", region, engine::Vec2{1, 1});
    picture.setSortingLayerName(DesignSpace::kBackgroundLayer);
    picture.setSortingOrder(kSurroundOrder);
    node.AddComponent<engine::ViewFill>(DesignSize(PageArt::kSurroundWidth, PageArt::kSurroundHeight),
                                        engine::Vec2{0, -viewCentreY}, kSeamOverlap * kWorldPerDesign,
                                        kSurroundEdgeInset * kWorldPerDesign);
}

}  // namespace

engine::SpriteRenderer& PageArt::AddBackground(engine::Node& node, const std::string& region) {
    auto& picture = node.AddComponent<engine::SpriteRenderer>(
        "pages", region,
        DesignSize(DesignSpace::kWidth + 2 * kSeamOverlap, DesignSpace::kHeight + 2 * kSeamOverlap));
    picture.setSortingLayerName(DesignSpace::kBackgroundLayer);
    engine::Material& art = picture.materials().emplace_back();
    art.setMainTextureOffset({kEdgeInset / DesignSpace::kWidth, kEdgeInset / DesignSpace::kHeight});
    art.setMainTextureScale(
        {1 - 2 * kEdgeInset / DesignSpace::kWidth, 1 - 2 * kEdgeInset / DesignSpace::kHeight});
    AddSurround(node, region);
    return picture;
}

void PageArt::AddCaption(Norvane::Core::Display::DisplayObjectContainer& holder,
                         Norvane::Core::Fonts::ImageText& label, const std::string& text, float x, float y,
                         float scale) {
    using Norvane::Core::Fonts::ImageText;
    holder.addChild(&label);
    // Glyphs are placed from the text's position at Init, relative to the text itself: the text is
    // laid out at its parent's origin and moved into place afterwards, its row centred on the point.
    label.Init("font2", text,
               engine::ParamMap::Make({{ImageText::Fonts_SortLayer, DesignSpace::kUiLayer},
                                       {ImageText::Fonts_SortId, 2},
                                       {ImageText::Fonts_Scale, scale},
                                       {ImageText::Fonts_RowHeight, kCaptionRowHeight * scale},
                                       {ImageText::Fonts_OffY, -kCaptionRowHeight * scale / 2},
                                       {ImageText::Fonts_Align, ImageText::alignCenter}}));
    label.SetFlashPostion(x, y);
}

}  // namespace content
