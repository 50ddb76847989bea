/*
 * Splits a number into decimal digits, hands each to a digit place and lays the places in use
 * around the node. setNumber is the common way to the screen: init, a restart without an effect
 * and the effects' ShowScore all end there. TweenToNumber makes the effect on first use and
 * translates the display's option names into those the effect reads. init has to fill NumList
 * before any digit can appear.
 */
#include "numbers/GameScoreScript.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {

// A place value beyond every int: the places from here on only hold leading zeros, and the place
// values stop growing so that no count of places overflows them.
constexpr long long kBeyondInt = 10'000'000'000LL;

// Passes an option on only when Value has it.
void CopyOption(const engine::ParamMap& Value, const std::string& key, engine::ParamMap& into) {
    if (Value.Contains(key)) {
        into.Set(key, Value.Get(key));
    }
}

}  // namespace

void GameScoreScript::init() {
    if (!num.valid()) {
        engine::Log::Warning("GameScoreScript: no digit place template");
        return;
    }
    for (int i = 0; i < wei; ++i) {
        Num& place = num.Instantiate(node().scene(), &node());
        place.init(Name, showAll, Sale, SortName, SortId);
        NumList.emplace_back(&place);
    }
    setNumber(currentScore);
}

void GameScoreScript::setNumber(int score) {
    // A smaller number first takes the places back to their empty look. Going from 95 to 7 without
    // showAll, the tens place would otherwise still count as visible, get a 0 and show 07.
    if (score < currentScore) {
        for (const engine::Ref<Num>& place : NumList) {
            if (place) {
                place->Reset();
            }
        }
    }
    currentScore = score;
    const int places = std::min(wei, static_cast<int>(NumList.size()));
    int shown = 0;
    long long power = 1;
    for (int i = 0; i < places; ++i, power = std::min(power * 10, kBeyondInt)) {
        Num* place = NumList[static_cast<std::size_t>(i)].get();
        if (place == nullptr) {
            break;
        }
        const int digit = static_cast<int>((score / power) % 10);
        // True for a zero above the number's top digit, not for one inside it: in 405 the tens
        // zero is drawn because 405 is not below 100, while the thousands zero has 405 < 10000.
        // The units place is exempt, so 0 still shows one digit.
        const bool beyondNumber = i > 0 && digit == 0 && score < power * 10;
        if (beyondNumber && (score == 0 || !place->visible)) {
            if (showAll || !place->visible) {
                break;
            }
            place->setNum(-1);
            continue;
        }
        place->setNum(digit);
        shown = i + 1;
    }
    LayOut(showAll ? places : shown);
}

void GameScoreScript::LayOut(int shown) {
    const engine::Vec3 origin = node().position();
    for (int i = 0; i < shown; ++i) {
        if (Num* place = NumList[static_cast<std::size_t>(i)].get()) {
            const engine::Vec3 at = place->node().position();
            place->node().setPosition({origin.x + getpositionX(i, shown), origin.y, at.z});
        }
    }
}

// Place 0 is the units, so the offsets fall as p grows. Three places of width 0.5 get 1.25, 0.75,
// 0.25 for left, -0.25, -0.75, -1.25 for right and 0.5, 0, -0.5 for center; four centered places
// get 0.75, 0.25, -0.25, -0.75.
float GameScoreScript::getpositionX(int p, int weiNum) const {
    const float w = numWidth;
    if (align == "left") {
        return w * static_cast<float>(weiNum - 1 - p) + w / 2;
    }
    if (align == "right") {
        return -w / 2 - w * static_cast<float>(p);
    }
    const float middle = static_cast<float>(weiNum / 2 - p) * w;
    return weiNum % 2 == 1 ? middle : middle - w / 2;
}

void GameScoreScript::ReInit(int InitScore) {
    if (NumEffect* effect = NumTween.get()) {
        effect->reInit(InitScore);
    } else {
        setNumber(InitScore);
    }
}

void GameScoreScript::MakeEffect(const engine::ParamMap& Value) {
    NumEffect& effect = Effect_Link.Instantiate(node().scene(), &node());
    NumTween = &effect;
    engine::ParamMap options;
    if (effect.Name == "ChangeTweenNum") {
        options.Set("Callback", Value.Get("callback"));
        options.Set("updateCallback", Value.Get("updateCallback"));
        options.Set("CallbackTarget", Value.Get("callbackTarget"));
    } else if (effect.Name == "SaleTweenNum") {
        CopyOption(Value, "SaleDelay", options);
    } else {
        engine::Log::Error("eroor=====init=========================");
        return;
    }
    effect.init(*this, currentScore, options);
}

void GameScoreScript::TweenToNumber(int score, std::shared_ptr<engine::ParamMap> Value) {
    // Stands in for a null Value; it has to outlive `options`, which may refer to it.
    const engine::ParamMap none;
    const engine::ParamMap& options = Value ? *Value : none;
    if (!NumTween) {
        if (!Effect_Link.valid()) {
            engine::Log::Warning("GameScoreScript: no change effect template");
            return;
        }
        MakeEffect(options);
    }
    NumEffect& effect = *NumTween;
    if (effect.Name == "ChangeTweenNum") {
        engine::ParamMap change{{"Score", score}, {"add", options.Get("addNum")}};
        // Passed on only when given, because the counting effect keeps its last delay when the key
        // is absent.
        CopyOption(options, "delay", change);
        effect.Change(change);
    } else if (effect.Name == "SaleTweenNum") {
        effect.Change(engine::ParamMap{{"Score", score}});
    } else {
        engine::Log::Error("eroor=====cahnge=========================");
    }
}

void GameScoreScript::Dispose() {
    if (NumEffect* effect = NumTween.get()) {
        effect->Dispose();
    }
    NumTween = nullptr;
    node().Destroy();
}
