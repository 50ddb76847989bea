#include "content/EffectTemplates.h"

#include "content/NumberTemplates.h"
#include "content/SharedTemplates.h"
#include "core/fonts/ImageText.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"

namespace content {
namespace {

using Norvane::Core::Fonts::ImageText;

// A number display that is only ever set, never changed through an effect.
engine::Prefab<GameScoreScript> PlainDisplay(const char* name, NumberTemplates::Style style) {
    style.SortName = EffectTemplates::kEffectLayer;
    style.SortId = EffectTemplates::kEffectOrder;
    return NumberTemplates::display(name, style, engine::Prefab<NumEffect>());
}

// The combo tip's layout, design units from the tip's centre: the caption centred on the left, the
// count's row starting on the right of it.
constexpr float kCaptionX = -40;
constexpr float kCaptionScale = 1.6f;
constexpr float kCaptionRowHeight = 25;
constexpr float kCountX = 58;

}  // namespace

const engine::Prefab<FlyScore_style>& EffectTemplates::FlyScore_link() {
    // The score display's golden digits, smaller: up to four places, centred on the flying point.
    static const engine::Prefab<GameScoreScript> number =
        PlainDisplay("Txt", NumberTemplates::Style("ScoreNum", 4, 0.19f, 0.5f));
    static const engine::Prefab<FlyScore_style> prefab("FlyScore", [](engine::Node& root) -> FlyScore_style& {
        auto& flying = root.AddComponent<FlyScore_style>();
        flying.Txt = &number.Instantiate(root.scene(), &root);
        return flying;
    });
    return prefab;
}

const engine::Prefab<ComboTip>& EffectTemplates::ComboTip_link() {
    static const engine::Prefab<GameScoreScript> count = [] {
        NumberTemplates::Style style("ScoreNum", 3, 0.3f, 0.8f);
        style.align = "left";
        return PlainDisplay("ComboTxt", style);
    }();
    static const engine::Prefab<ComboTip> prefab("ComboTip", [](engine::Node& root) -> ComboTip& {
        auto& tip = root.AddComponent<ComboTip>();
        ImageText& caption = SharedTemplates::imageText().Instantiate(root.scene(), &root);
        tip.addChild(&caption);
        caption.Init("font2", kComboCaption,
                     engine::ParamMap::Make({{ImageText::Fonts_SortLayer, kEffectLayer},
                                             {ImageText::Fonts_SortId, kEffectOrder},
                                             {ImageText::Fonts_Scale, kCaptionScale},
                                             {ImageText::Fonts_RowHeight, kCaptionRowHeight},
                                             {ImageText::Fonts_OffY, -kCaptionRowHeight / 2},
                                             {ImageText::Fonts_Align, ImageText::alignCenter}}));
        caption.SetFlashPostion(kCaptionX, 0);
        GameScoreScript& shown = count.Instantiate(root.scene(), &root);
        shown.node().setLocalPosition({kCountX / engine::DesignSpace::kUnitsPerWorldUnit, 0, 0});
        tip.ComboTxt = &shown;
        return tip;
    });
    return prefab;
}

}  // namespace content
