#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

// One digit place of a number display: it holds its own copies of the ten pictures of one digit set
// and shows one of them. A picture is shown by moving it onto the place and hidden by moving it far
// below the screen, so the place never changes which pictures it owns.
class Num : public engine::Behaviour {
  public:
    using Picture = engine::Prefab<engine::Node>;
    // The ten pictures of a set, by digit.
    using DigitSet = std::vector<Picture>;

    static constexpr int kDigits = 10;
    // World y of a hidden picture: far off every screen.
    static constexpr float kHiddenY = 1000;

    // Editor data: the three digit sets.
    DigitSet ScoreNum;
    DigitSet GemNum;
    DigitSet BlankNum;

    std::string NumName;
    int currentNum = 0;
    // This place's copies of its set's pictures, by digit.
    std::vector<engine::Ref<engine::Node>> NumberArray;
    // Reset shows a 0 rather than nothing.
    bool show = false;
    // A digit is on screen.
    bool visible = false;

    Num() = default;

    // Copies the pictures of set `type` onto this place, scaled by `size`, on the sorting layer
    // `sortName` with order `sortid` unless `sortName` is empty. Shows the 0 when `show` is set.
    void init(const std::string& type, bool show, float size, const std::string& sortName, int sortid);
    void Reset();
    // Shows digit `tmp` (0 to 9); -1 hides the place.
    void setNum(int tmp);
    void setNumShow(engine::Node* tmp);
    void setNumGone(engine::Node* tmp);
    // The set's picture template of a digit; null (logged) for an unknown set or digit.
    const Picture* getQuoteObj(int index) const;

  private:
    const DigitSet* SetNamed(const std::string& name) const;
    engine::Node* PictureOf(int digit) const;
};
