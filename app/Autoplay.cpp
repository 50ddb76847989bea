/*
 * Plays the game one gesture at a time. Update lets the finger finish its current gesture, waits
 * out the delay and then has Act choose the next one from the page on show: a window's button, a
 * tile, a tool, or the way back into the game. A pair takes several such beats, and plan_, first_
 * and second_ carry it from one to the next. Opening a window's button or using a tool drops the
 * plan, so the next beat on the board starts a new pair.
 */
#include "app/Autoplay.h"

#include "config/GameConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/HammerScript.h"
#include "game/MainPage.h"
#include "game/Tile.h"
#include "pages/GameOverWin.h"
#include "pages/GameStage.h"
#include "pages/LevelCompleteWin.h"
#include "pages/MenuPage.h"
#include "pages/MessageBox.h"
#include "pages/PageEffectsManager.h"
#include "pages/PauseWin.h"
#include "pages/Shop.h"

namespace {

// Every how many pairs each move of the policy comes.
constexpr int kWrongTouchEvery = 10;
constexpr int kHintEvery = 8;
constexpr int kHammerEvery = 12;
constexpr int kReshuffleEvery = 20;

// StartPair passes a count that begins at 1, so a period of 8 first comes due on pair 8, not at
// the start.
bool Every(int count, int period) {
    return count % period == 0;
}

template <class Shown>
bool Usable(const engine::Ref<Shown>& object) {
    return object && object->node().activeInHierarchy();
}

}  // namespace

void Autoplay::Update() {
    engine::Scene& scene = node().scene();
    if (finger_.Step(scene)) {
        return;
    }
    if (scene.time() < nextActionAt_) {
        return;
    }
    // The next time is set before Act runs, so a beat that finds nothing to press also costs a
    // full delay.
    nextActionAt_ = scene.time() + delay_;
    Act();
}

void Autoplay::Act() {
    GameStage* stage = stage_.get();
    PageInterface* page =
        stage != nullptr && stage->pageManager ? stage->pageManager->CurGameView.get() : nullptr;
    if (page == nullptr) {
        return;
    }
    if (auto* game = dynamic_cast<MainPage*>(page)) {
        if (!PressWindowButton(*game)) {
            PlayOn(*game);
        }
        return;
    }
    // Any other page is the way back into the game: a message box closed, then the menu's Start.
    plan_ = Plan::None;
    // A box that is there but not yet usable makes the bot wait; the menu button is tried only
    // when the page has no box.
    if (MessageBox* box = page->MessageBoxObj.get()) {
        if (Usable(box->Ok)) {
            finger_.Tap(box->Ok->node().position());
        }
    } else if (auto* menu = dynamic_cast<MenuPage*>(page); menu != nullptr && Usable(menu->PlayButton)) {
        finger_.Tap(menu->PlayButton->node().position());
    }
}

// Returns true whenever a window or notice is up, even if nothing could be pressed yet, which
// keeps Act from touching tiles behind it.
bool Autoplay::PressWindowButton(MainPage& page) {
    const engine::Ref<Norvane::Core::Display::SimpleButton>* button = nullptr;
    if (LevelCompleteWin* window = page.LevelComplete_Obj.get()) {
        button = &window->NextLevel;
    } else if (GameOverWin* window = page.GameOverWin_Obj.get()) {
        button = &window->Replay;
    } else if (PauseWin* window = page.PauseWinObj.get()) {
        button = &window->Resume;
    } else if (Shop* window = page.ShopObj.get()) {
        button = &window->Close;
    } else if (page.LevelTipObj || page.NomoreObj) {
        return true;  // they close by themselves
    } else {
        return false;
    }
    // A window's buttons show only once its in-animation and reveal are over.
    if (Usable(*button)) {
        plan_ = Plan::None;
        finger_.Tap((*button)->node().position());
    }
    return true;
}

void Autoplay::PlayOn(MainPage& page) {
    if (!page.isPlay() || page.isPause || page._hammer_in_hand) {
        return;
    }
    Tile* first = first_.get();
    Tile* second = second_.get();
    // Tiles can go between two beats, so both are checked again before each touch, and a pair that
    // lost one is given up for a new one.
    if (plan_ == Plan::None || first == nullptr || second == nullptr || first->removed || second->removed) {
        StartPair(page);
        return;
    }
    if (plan_ == Plan::TouchFirst) {
        // The plan moves on before the tap, so the next beat touches the second tile whatever came
        // of this touch.
        plan_ = Plan::TouchSecond;
        finger_.Tap(first->node().position());
    } else {
        plan_ = Plan::None;
        finger_.Tap(second->node().position());
    }
}

Tile* Autoplay::TileOfCell(MainPage& page, int x, int y) const {
    Tile* tile = page.GetTile(MainPage::FindName(x, y));
    return tile != nullptr && !tile->removed ? tile : nullptr;
}

Tile* Autoplay::TileOfAnotherKind(MainPage& page, const Tile& tile) const {
    // The outermost rows and columns are left out: with an xLen of 10, x runs from 1 to 8.
    for (int y = 1; y < page.yLen - 1; ++y) {
        for (int x = 1; x < page.xLen - 1; ++x) {
            Tile* other = TileOfCell(page, x, y);
            if (other != nullptr && other->Type != tile.Type) {
                return other;
            }
        }
    }
    return nullptr;
}

void Autoplay::StartPair(MainPage& page) {
    std::optional<MainPage::Point> a = page.hintA;
    std::optional<MainPage::Point> b = page.hintB;
    Tile* first = a && b ? TileOfCell(page, (*a)[0], (*a)[1]) : nullptr;
    Tile* second = a && b ? TileOfCell(page, (*b)[0], (*b)[1]) : nullptr;
    if (first == nullptr || second == nullptr) {
        // The hint pair is stale (a hammer took one of its tiles): ask the page's search.
        const auto pair = page.getLink();
        if (!pair) {
            return;  // the no-more-moves notice is on its way
        }
        first = TileOfCell(page, (*pair)[0][0], (*pair)[0][1]);
        second = TileOfCell(page, (*pair)[1][0], (*pair)[1][1]);
        if (first == nullptr || second == nullptr) {
            return;
        }
    }
    first_ = first;
    second_ = second;
    // Counted once both tiles are known, so a beat that finds no pair does not shift the policy's
    // periods.
    const int pair = ++pairs_;
    const int gems = GameConfig::GEMNUM;
    // The order of these checks decides when several periods meet. Pair 40 is due for a reshuffle,
    // a hint and a wrong touch; with enough gems it gets the reshuffle, otherwise it falls through
    // to the hint.
    if (Every(pair, kReshuffleEvery) && gems >= GameConfig::Frush_UseNum && Usable(page.Frush_Button)) {
        plan_ = Plan::None;
        finger_.Tap(page.Frush_Button->node().position());
        return;
    }
    if (Every(pair, kHammerEvery) && gems >= GameConfig::Humber_UseNum && Usable(page.Humer_Button)) {
        plan_ = Plan::None;
        finger_.Drag(page.Humer_Button->node().position(), first->node().position());
        return;
    }
    // Set before the hint or the wrong touch, so that the beat after either of them goes on with
    // this pair's first tile.
    plan_ = Plan::TouchFirst;
    if (Every(pair, kHintEvery) && gems >= GameConfig::Search_UseNum && !page._isHint &&
        Usable(page.Search_Button)) {
        finger_.Tap(page.Search_Button->node().position());
        return;
    }
    if (Every(pair, kWrongTouchEvery)) {
        if (Tile* other = TileOfAnotherKind(page, *first)) {
            finger_.Tap(other->node().position());
            return;
        }
    }
    // This call cannot come back here: the plan is TouchFirst and both tiles were just found
    // unremoved, so PlayOn goes straight to the first touch.
    PlayOn(page);
}
