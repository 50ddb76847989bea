#pragma once

#include <string>
#include <vector>

#include "tools/bake/Atlas.h"
#include "tools/bake/TextFace.h"

namespace bake {

// The three digit sets the number displays build numbers from: ten pictures each, all of one size
// within a set so that places line up.
class DigitArt {
  public:
    explicit DigitArt(const TextFace& face);

    void AddTo(Atlas& atlas) const;

  private:
    struct DigitSet {
        std::string name;
        double size;
        TextStyle style;
    };

    const TextFace& face_;
    std::vector<DigitSet> sets_;
};

}  // namespace bake
