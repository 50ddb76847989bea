/*
 * Makes one copy of each digit picture under the place and switches digits by moving pictures
 * between the place and a far height. `currentNum` tells setNum which picture to move away before
 * the next comes in, and `visible` tells the display whether the place is in use. init has to fill
 * NumberArray first; while it is empty, showing and hiding move nothing.
 */
#include "numbers/Num.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

const Num::DigitSet* Num::SetNamed(const std::string& name) const {
    if (name == "ScoreNum") {
        return &ScoreNum;
    }
    if (name == "GemNum") {
        return &GemNum;
    }
    if (name == "BlankNum") {
        return &BlankNum;
    }
    return nullptr;
}

const Num::Picture* Num::getQuoteObj(int index) const {
    const DigitSet* set = SetNamed(NumName);
    if (set == nullptr) {
        engine::Log::Warning("Num: no digit set named \"" + NumName + "\"");
        return nullptr;
    }
    // An index in range can still lack a template, so the slot is checked as well; the range test
    // has to come first.
    if (index < 0 || index >= static_cast<int>(set->size()) ||
        !(*set)[static_cast<std::size_t>(index)].valid()) {
        engine::Log::Warning("Num: the set \"" + NumName + "\" has no picture of " + std::to_string(index));
        return nullptr;
    }
    return &(*set)[static_cast<std::size_t>(index)];
}

void Num::init(const std::string& type, bool show, float size, const std::string& sortName, int sortid) {
    NumName = type;
    this->show = show;
    NumberArray.clear();
    for (int d = 0; d < kDigits; ++d) {
        const Picture* quote = getQuoteObj(d);
        if (quote == nullptr) {
            // A place without its full set shows nothing rather than a wrong digit.
            NumberArray.clear();
            return;
        }
        engine::Node& picture = quote->Instantiate(node().scene(), &node());
        picture.setPosition(node().position());
        picture.setRotation(0);
        picture.setLocalScale({size, size, 0});
        if (!sortName.empty()) {
            if (auto* renderer = picture.GetComponent<engine::Renderer>()) {
                renderer->setSortingLayerName(sortName);
                renderer->setSortingOrder(sortid);
            }
        }
        NumberArray.emplace_back(&picture);
        // currentNum is 0 in a new place, so `show` leaves the 0 in view and the other nine go
        // away.
        if (show && d == currentNum) {
            visible = true;
        } else {
            setNumGone(&picture);
        }
    }
}

engine::Node* Num::PictureOf(int digit) const {
    if (digit < 0 || digit >= static_cast<int>(NumberArray.size())) {
        return nullptr;
    }
    return NumberArray[static_cast<std::size_t>(digit)].get();
}

void Num::setNum(int tmp) {
    if (tmp < -1 || tmp >= kDigits) {
        engine::Log::Warning("Num: no digit " + std::to_string(tmp));
        return;
    }
    if (tmp == -1) {
        setNumGone(PictureOf(currentNum));
        visible = false;
        currentNum = 0;
        return;
    }
    if (tmp != currentNum) {
        setNumGone(PictureOf(currentNum));
    }
    currentNum = tmp;
    // Runs for an unchanged digit too: after -1 or Reset currentNum is 0 while its picture may be
    // away, and setNum(0) has to bring it back.
    setNumShow(PictureOf(currentNum));
    visible = true;
}

void Num::Reset() {
    visible = false;
    currentNum = 0;
    // Goes over the whole set instead of just the current picture, so no digit stays in view
    // whatever was shown before.
    for (int d = 0; d < static_cast<int>(NumberArray.size()); ++d) {
        if (show && d == 0) {
            setNumShow(PictureOf(d));
            visible = true;
        } else {
            setNumGone(PictureOf(d));
        }
    }
}

void Num::setNumShow(engine::Node* tmp) {
    if (tmp != nullptr) {
        tmp->setPosition(node().position());
    }
}

void Num::setNumGone(engine::Node* tmp) {
    if (tmp != nullptr) {
        // Only y changes here; setNumShow later sets the whole position again.
        const engine::Vec3 at = tmp->position();
        tmp->setPosition({at.x, kHiddenY, at.z});
    }
}
