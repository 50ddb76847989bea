/*
 * Builds the number displays and the time bar of the game. A display is a component configured
 * from a Style and given two templates, one for a digit place and one for the effect that changes
 * the number; the digit place in turn carries a template for each digit picture. Fixed templates
 * are shared function-local statics, while display returns a new one for each style, which other
 * templates also use for their own figures.
 */
#include "content/NumberTemplates.h"

#include "content/DesignUnits.h"
#include "core/display/DisplayObject.h"
#include "core/display/MovieClip.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "numbers/ChangeTweenNum.h"
#include "numbers/SaleTweenNum.h"

namespace content {
namespace {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::MovieClip;

constexpr float kFillWidth = 360;
constexpr float kFillHeight = 18;
// The trough is 20 units longer and 12 taller than the fill, which leaves a rim of 10 at each end
// and 6 above and below.
constexpr float kTroughWidth = 380;
constexpr float kTroughHeight = 30;
constexpr float kHeartSide = 48;
// Back to front on the bar's layer; the heart's order is the bar's own.
constexpr int kTroughOrder = 1;
constexpr int kFillOrder = 2;

// The ten pictures of a baked digit set ("ScoreNum0" ... "ScoreNum9"), all of one size in design units.
Num::DigitSet DigitSet(const std::string& set, float width, float height) {
    // Pictures are added in ascending order, so the position in the set equals the digit: entry 7
    // draws region 7 of the set.
    Num::DigitSet pictures;
    for (int digit = 0; digit < Num::kDigits; ++digit) {
        const std::string region = set + std::to_string(digit);
        // The region name is captured by value because the builder runs after this loop iteration
        // has ended.
        pictures.emplace_back(region, [region, width, height](engine::Node& root) -> engine::Node& {
            auto& sprite =
                root.AddComponent<engine::SpriteRenderer>("digits", region, DesignSize(width, height));
            sprite.setSortingLayerName(NumberTemplates::kDigitLayer);
            return root;
        });
    }
    return pictures;
}

// Effect must derive from NumEffect. Returning the base type gives both effects the same kind of
// template, so display can take either.
template <class Effect>
engine::Prefab<NumEffect> EffectTemplate(const char* name) {
    return engine::Prefab<NumEffect>(
        name, [](engine::Node& root) -> NumEffect& { return root.AddComponent<Effect>(); });
}

// Returns the sprite so that the caller can go on to set its order or pivot.
engine::SpriteRenderer& AddBarSprite(engine::Node& node, const char* atlas, const char* region,
                                     engine::Vec2 size) {
    auto& sprite = node.AddComponent<engine::SpriteRenderer>(atlas, region, size);
    sprite.setSortingLayerName(NumberTemplates::kBarLayer);
    return sprite;
}

}  // namespace

const engine::Prefab<Num>& NumberTemplates::num() {
    static const engine::Prefab<Num> prefab("num", [](engine::Node& root) -> Num& {
        auto& place = root.AddComponent<Num>();
        // Sizes of the baked pictures, design units.
        place.ScoreNum = DigitSet("ScoreNum", 40.5f, 42);
        place.GemNum = DigitSet("GemNum", 32, 33);
        place.BlankNum = DigitSet("BlankNum", 29.5f, 30.5f);
        return place;
    });
    return prefab;
}

const engine::Prefab<NumEffect>& NumberTemplates::ChangeTweenNum_link() {
    static const engine::Prefab<NumEffect> prefab = EffectTemplate<ChangeTweenNum>("ChangeTweenNum");
    return prefab;
}

const engine::Prefab<NumEffect>& NumberTemplates::SaleTweenNum_link() {
    static const engine::Prefab<NumEffect> prefab = EffectTemplate<SaleTweenNum>("SaleTweenNum");
    return prefab;
}

engine::Prefab<GameScoreScript> NumberTemplates::display(const std::string& name, const Style& style,
                                                         const engine::Prefab<NumEffect>& effect) {
    // Style and effect are captured by value, so callers may pass temporaries, as Score_num does
    // with its Style.
    return engine::Prefab<GameScoreScript>(name, [style, effect](engine::Node& root) -> GameScoreScript& {
        auto& shown = root.AddComponent<GameScoreScript>();
        shown.num = num();
        shown.Effect_Link = effect;
        shown.Name = style.Name;
        shown.wei = style.wei;
        shown.showAll = style.showAll;
        shown.align = style.align;
        shown.numWidth = style.numWidth;
        shown.Sale = style.Sale;
        shown.SortName = style.SortName;
        shown.SortId = style.SortId;
        return shown;
    });
}

const engine::Prefab<GameScoreScript>& NumberTemplates::Score_num() {
    // Seven places 0.22 apart put the first and last 1.32 world units from each other.
    static const engine::Prefab<GameScoreScript> prefab =
        display("Score_num", Style("ScoreNum", 7, 0.22f, 0.6f), ChangeTweenNum_link());
    return prefab;
}

const engine::Prefab<GameScoreScript>& NumberTemplates::Gem_num() {
    static const engine::Prefab<GameScoreScript> prefab =
        display("Gem_num", Style("GemNum", 4, 0.19f, 0.7f), SaleTweenNum_link());
    return prefab;
}

const engine::Prefab<GameTimer>& NumberTemplates::gameTimer() {
    static const engine::Prefab<GameTimer> prefab("gameTimer", [](engine::Node& root) -> GameTimer& {
        auto& bar = root.AddComponent<GameTimer>();
        // The timer is given the same width that the fill is drawn with, so the two must change
        // together.
        bar.time_width = kFillWidth;
        engine::Node& trough = root.scene().CreateNode("timeBarBack", &root);
        // The trough keeps its centre pivot while the fill starts at the bar's origin. Moving the
        // trough by half the fill, 180 units, centres them on each other: the trough runs from -10
        // to 370 around a fill from 0 to 360.
        trough.setLocalPosition({kFillWidth / 2 * kWorldPerDesign, 0, 0});
        AddBarSprite(trough, "panels", "timeBarBack", DesignSize(kTroughWidth, kTroughHeight))
            .setSortingOrder(kTroughOrder);
        auto& fill = root.scene().CreateNode("MaskObject", &root).AddComponent<DisplayObject>();
        auto& fillSprite =
            AddBarSprite(fill.node(), "panels", "timeBarFill", DesignSize(kFillWidth, kFillHeight));
        // Anchored on its left edge, so that its horizontal scale shortens it from the right.
        fillSprite.setPivot({0, 0.5f});
        fillSprite.setSortingOrder(kFillOrder);
        bar.MaskObject = &fill;
        auto& heart = root.scene().CreateNode("Heart", &root).AddComponent<MovieClip>();
        // The heart stays at the bar's origin, the left end of the fill, and its sorting order is
        // left as the sprite has it.
        AddBarSprite(heart.node(), "effects", "heart", DesignSize(kHeartSide, kHeartSide));
        bar.Heart = &heart;
        return bar;
    });
    return prefab;
}

}  // namespace content
