#pragma once

#include <string_view>

#include "core/display/MultipleView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Variant.h"
#include "numbers/GameScoreScript.h"
#include "pages/SelectPointBase.h"

// The thumbnail of one level: its number, stars and best time on the unlocked background, or the lock
// on the locked one. The current level's thumbnail shakes now and then to be found; a tap shakes it
// once and then starts the level through the stage. A locked thumbnail takes no taps.
//
// Named messages it answers: "ShakeComplete", the end of the tap's shake.
class LevelSelectThume : public SelectPointBase {
  public:
    // The current level's thumbnail shakes its scale this often, for this long, by this much.
    static constexpr float kShakeEvery = 1.5f;
    static constexpr float kIdleShakeTime = 0.2f;
    static constexpr float kIdleShakeAmount = 0.25f;
    // A tap shakes its position up and down, world units.
    static constexpr float kTapShakeTime = 0.3f;
    static constexpr float kTapShakeAmount = 0.08f;

    // Editor data. The level's number, and the minutes and seconds of its best time (inactive until a
    // time is shown).
    engine::Ref<GameScoreScript> levelNum;
    engine::Ref<GameScoreScript> MinNum;
    engine::Ref<GameScoreScript> SecNum;
    // The frame of the time; not read.
    engine::Ref<engine::Node> ScoreBG;
    // The lock mark, shown on a locked level.
    engine::Ref<engine::Node> slock;
    // A decoration hidden on a locked level.
    engine::Ref<engine::Node> DotObj;
    // View 1 is a lit star, view 0 an empty one; inactive until the level has stars.
    engine::Ref<Norvane::Core::Display::MultipleView> star1;
    engine::Ref<Norvane::Core::Display::MultipleView> star2;
    engine::Ref<Norvane::Core::Display::MultipleView> star3;

    LevelSelectThume() = default;

    void init(int levelid) override;
    // The player's stars of the level: none shows nothing; 1 to 3 light that many; more leaves the
    // stars as they are.
    void setStarValue();
    // The player's best time of the level in whole seconds, as minutes and seconds; none shows nothing.
    void setScoreValue();
    // One tick of the current level's thumbnail: a short shake of its scale.
    void UpdateAnim();
    // The end of the tap's shake: the stage starts the level.
    void ShakeComplete();
    void Dispose() override;

    bool Receive(std::string_view name, const engine::Variant& param) override;

  protected:
    void OnPointerDown() override;

  private:
    void ReceiveShakeComplete(const engine::Variant& param);
};
