#include "app/TourSteps.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/DesktopBridge.h"
#include "app/StuckPlan.h"
#include "config/GameConfig.h"
#include "content/LevelSelectTemplates.h"
#include "content/StageTemplates.h"
#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PngCodec.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTween.h"
#include "engine/scene/Scene.h"
#include "game/HammerScript.h"
#include "game/MainPage.h"
#include "game/Tile.h"
#include "pages/DesktopChannel.h"
#include "pages/FlowAds.h"
#include "pages/GameStage.h"
#include "pages/LocalLeaderboard.h"
#include "pages/MessageBox.h"
#include "pages/PageEffectsManager.h"
#include "pages/Popup.h"
#include "pages/PopupRow.h"
#include "pages/Tip.h"
#include "pages/poppara.h"
#include "pages/winButtomButton.h"
#include "pages/winImageload.h"
#include "services/GameData.h"
#include "services/PreferenceKey.h"
#include "services/ServerAddress.h"
#include "services/publicMethods.h"
#include "tween/uTween.h"

namespace {

using Progress = Tour::Progress;
using Action = Tour::Action;
using Norvane::Core::Display::SimpleButton;

// The side of the stand-in icon, pixels.
constexpr std::uint32_t kIconSide = 64;

Progress When(bool reached) {
    return reached ? Progress::Done : Progress::Waiting;
}

template <class Shown>
bool Usable(const engine::Ref<Shown>& object) {
    return object && object->node().activeInHierarchy();
}

// Whether a tween still moves, scales or fades something in the node's subtree (an in-animation).
bool Tweening(const engine::Node& root) {
    for (engine::Behaviour* behaviour : root.scene().Behaviours()) {
        if (dynamic_cast<engine::NodeTween*>(behaviour) == nullptr &&
            dynamic_cast<Norvane::Core::uTween*>(behaviour) == nullptr) {
            continue;
        }
        for (const engine::Node* node = &behaviour->node(); node != nullptr; node = node->parent()) {
            if (node == &root) {
                return true;
            }
        }
    }
    return false;
}

Tile* TileAt(const MainPage& game, const BoardCell& cell) {
    Tile* tile = game.GetTile(MainPage::FindName(cell[0], cell[1]));
    return tile != nullptr && !tile->removed ? tile : nullptr;
}

// The pair a player would see first: the page's hint pair, or the pair its search finds when the hint
// pair is gone (after a hammer).
std::optional<std::array<Tile*, 2>> NextPair(const MainPage& game) {
    std::optional<std::vector<BoardCell>> cells;
    if (game.hintA && game.hintB) {
        cells = std::vector<BoardCell>{*game.hintA, *game.hintB};
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (cells) {
            Tile* first = TileAt(game, (*cells)[0]);
            Tile* second = TileAt(game, (*cells)[1]);
            if (first != nullptr && second != nullptr) {
                return std::array<Tile*, 2>{first, second};
            }
        }
        cells = game.getLink();
    }
    return std::nullopt;
}

LinkBoard BoardOf(const MainPage& game) {
    LinkBoard board;
    for (int x = 1; x <= LinkBoard::xNum; ++x) {
        for (int y = 1; y <= LinkBoard::yNum; ++y) {
            board.SetMapXY(x, y, game.GetMapXY(x, y));
        }
    }
    return board;
}

// Play is on and a touch would be taken: no window, flash, hammer or reshuffle in the way.
bool Playing(const MainPage* game) {
    return game != nullptr && game->isPlay() && !game->isPause && !game->isFlashing() &&
           !game->_hammer_in_hand && !game->LevelTipObj && !game->NomoreObj;
}

// ---- Actions ----

Action GoTo(int pageIndex) {
    return [pageIndex](Tour& tour) {
        tour.stage()->GoToPage(pageIndex);
        return Progress::Done;
    };
}

Action BackTo(int pageIndex) {
    return [pageIndex](Tour& tour) {
        tour.stage()->BackToPage(pageIndex);
        return Progress::Done;
    };
}

// The page is the current one and its slide is over.
Action PageShown(int pageIndex) {
    return [pageIndex](Tour& tour) {
        const PageEffectsManager* pages = tour.stage()->pageManager.get();
        return When(pages != nullptr && !pages->sliding() && tour.page() != nullptr &&
                    tour.page()->PAGE_INDEX == pageIndex);
    };
}

// Lets game time pass from the first poll on, for what plays by itself (a pulse, a counting number).
Action Settle(float seconds) {
    return [seconds, until = std::optional<float>()](Tour& tour) mutable {
        const float now = tour.node().scene().time();
        if (!until) {
            until = now + seconds;
        }
        return When(now >= *until);
    };
}

Action InPlay() {
    return [](Tour& tour) { return When(Playing(tour.game())); };
}

// The page's message box, if open.
const MessageBox* PageMessageBox(Tour& tour) {
    const PageInterface* page = tour.page();
    return page != nullptr ? page->MessageBoxObj.get() : nullptr;
}

// The desktop's answer to the phone bridge, on the node the run made for it.
DesktopChannel* Channel(Tour& tour) {
    engine::Node* node = tour.node().scene().Find(DesktopBridge::kNodeName);
    return node != nullptr ? node->GetComponent<DesktopChannel>() : nullptr;
}

// The desktop's leaderboard window, if open.
const MessageBox* Leaderboard(Tour& tour) {
    const DesktopChannel* channel = Channel(tour);
    return channel != nullptr ? channel->leaderboardWin() : nullptr;
}

using BoxOf = const MessageBox* (*)(Tour&);

// The box is open and its scale-in is over.
Action BoxShown(BoxOf box) {
    return [box](Tour& tour) {
        const MessageBox* open = box(tour);
        return When(open != nullptr && !Tweening(open->node()));
    };
}

// Closes the box through its OK button, and waits until it is gone.
Action CloseBox(BoxOf box) {
    return [box, tapped = false](Tour& tour) mutable {
        const MessageBox* open = box(tour);
        if (open == nullptr) {
            return Progress::Done;
        }
        if (!tapped && !Tweening(open->node()) && open->Ok) {
            tour.finger().Tap(open->Ok->node().position());
            tapped = true;
        }
        return Progress::Waiting;
    };
}

// The page's message box is open and its scale-in is over.
Action MessageBoxShown() {
    return BoxShown(PageMessageBox);
}

// Closes the page's message box through its OK button, and waits until it is gone.
Action CloseMessageBox() {
    return CloseBox(PageMessageBox);
}

// The bridge's call for the leaderboard, which the ranking buttons make, as the desktop receives it.
Action OpenLeaderboard() {
    return [](Tour& tour) {
        DesktopChannel* channel = Channel(tour);
        if (channel == nullptr) {
            engine::Log::Warning("tour: the run has no desktop channel");
            return Progress::Waiting;
        }
        channel->onEvent("ShowLeaderBoard", "vund");
        return Progress::Done;
    };
}

// Presses a button of the page's popup, when it has one, and waits until it is gone: the first button,
// or with throughBottom the last bottom button, which only closes (a centre button may open a store
// page or rate the game).
Action ClosePopups(bool throughBottom = false) {
    return [throughBottom](Tour& tour) {
        const PageInterface* page = tour.page();
        const Popup* popup = page != nullptr ? page->PopupObj.get() : nullptr;
        if (popup == nullptr) {
            return Progress::Done;
        }
        if (Tweening(popup->node())) {
            return Progress::Waiting;
        }
        const PopupButtonRow* press = nullptr;
        for (const auto& row : popup->ObjAry) {
            const auto* button = dynamic_cast<const PopupButtonRow*>(row.get());
            const bool fits = button != nullptr && button->ButtonBG &&
                              (!throughBottom || dynamic_cast<const winButtomButton*>(button) != nullptr);
            if (fits && (press == nullptr || throughBottom)) {
                press = button;
            }
        }
        if (press == nullptr) {
            engine::Log::Warning("tour: the page's popup has no button to close it");
            return Progress::Waiting;
        }
        tour.finger().Tap(press->ButtonBG->node().position());
        return Progress::Waiting;
    };
}

Action OpenPopup(std::vector<poppara> rows) {
    return [rows = std::move(rows)](Tour& tour) {
        PageInterface* page = tour.page();
        engine::Node* made = tour.stage()->GetInstantiateObject("PopAd");
        auto* popup = made != nullptr ? made->GetComponent<Popup>() : nullptr;
        if (page == nullptr || popup == nullptr) {
            return Progress::Waiting;
        }
        page->addChild(popup, false);
        page->PopupObj = popup;
        popup->Init(rows);
        return Progress::Done;
    };
}

Action PopupShown() {
    return [](Tour& tour) {
        const PageInterface* page = tour.page();
        return When(page != nullptr && page->PopupObj && !Tweening(page->PopupObj->node()));
    };
}

Action ShowToast(std::string font, std::string text) {
    return [font = std::move(font), text = std::move(text)](Tour& tour) {
        if (PageInterface* page = tour.page()) {
            page->ShowTip(font, text);
            return Progress::Done;
        }
        return Progress::Waiting;
    };
}

// The page's toast is open and in place (or, with `shown` false, gone).
Action Toast(bool shown) {
    return [shown](Tour& tour) {
        const PageInterface* page = tour.page();
        const auto* holder = page != nullptr ? page->TipContainer.get() : nullptr;
        const Norvane::Core::Window::Tip* tip = nullptr;
        for (int i = 0; holder != nullptr && i < holder->numChildren(); ++i) {
            tip =
                tip != nullptr ? tip : dynamic_cast<const Norvane::Core::Window::Tip*>(holder->getChildAt(i));
        }
        const bool open = tip != nullptr && PageInterface::kTipWindowId == tip->WinId();
        return When(shown ? open && !Tweening(tip->node()) : !open);
    };
}

// A game window is open, its in-animation over and, when one is named, its button shown (windows that
// reveal their buttons after an advertisement delay).
template <class W>
Action WindowShown(engine::Ref<W> MainPage::*slot, engine::Ref<SimpleButton> W::*button = nullptr) {
    return [slot, button](Tour& tour) {
        const MainPage* game = tour.game();
        const W* window = game != nullptr ? (game->*slot).get() : nullptr;
        return When(window != nullptr && !Tweening(window->node()) &&
                    (button == nullptr || Usable(window->*button)));
    };
}

template <class W>
Action PressWindowButton(engine::Ref<W> MainPage::*slot, engine::Ref<SimpleButton> W::*button) {
    return [slot, button](Tour& tour) {
        const MainPage* game = tour.game();
        const W* window = game != nullptr ? (game->*slot).get() : nullptr;
        if (window == nullptr || !Usable(window->*button)) {
            return Progress::Waiting;
        }
        tour.finger().Tap((window->*button)->node().position());
        return Progress::Done;
    };
}

// A control of the game page, pressed in play.
template <class Control>
Action PressControl(engine::Ref<Control> MainPage::*control) {
    return [control](Tour& tour) {
        const MainPage* game = tour.game();
        if (!Playing(game) || !Usable(game->*control)) {
            return Progress::Waiting;
        }
        tour.finger().Tap((game->*control)->node().position());
        return Progress::Done;
    };
}

// Touches one tile of the next pair (0 or 1), or both (-1), in play.
Action TouchPair(int which = -1) {
    return [which](Tour& tour) {
        const MainPage* game = tour.game();
        const auto pair = Playing(game) ? NextPair(*game) : std::nullopt;
        if (!pair) {
            return Progress::Waiting;
        }
        for (int end = 0; end < 2; ++end) {
            if (which < 0 || which == end) {
                tour.finger().Tap((*pair)[static_cast<std::size_t>(end)]->node().position());
            }
        }
        return Progress::Done;
    };
}

Action Linking() {
    return [](Tour& tour) {
        const MainPage* game = tour.game();
        return When(game != nullptr && game->isFlashing() && !game->LineArrs.empty());
    };
}

Action TileSelected() {
    return [](Tour& tour) {
        const MainPage* game = tour.game();
        return When(game != nullptr && game->selectA && game->selectA->Selected());
    };
}

Action HintLit() {
    return [](Tour& tour) { return When(tour.game() != nullptr && tour.game()->_isHint); };
}

// Takes the hammer from its button and drags it over a tile outside the next pair, holding it there;
// the grip keeps the point for the release.
Action HoldHammer(std::shared_ptr<engine::Vec3> grip) {
    return [grip](Tour& tour) {
        const MainPage* game = tour.game();
        const auto pair = Playing(game) ? NextPair(*game) : std::nullopt;
        if (!pair || !Usable(game->Humer_Button)) {
            return Progress::Waiting;
        }
        const Tile* target = nullptr;
        for (int x = LinkBoard::xNum; target == nullptr && x >= 1; --x) {
            for (int y = LinkBoard::yNum; target == nullptr && y >= 1; --y) {
                const Tile* tile = TileAt(*game, {x, y});
                target = tile != (*pair)[0] && tile != (*pair)[1] ? tile : nullptr;
            }
        }
        if (target == nullptr) {
            return Progress::Waiting;
        }
        const engine::Vec3 from = game->Humer_Button->node().position();
        *grip = target->node().position();
        tour.finger().Press(from);
        tour.finger().MoveAcross(from, *grip);
        return Progress::Done;
    };
}

Action HammerHeld() {
    return [](Tour& tour) {
        const MainPage* game = tour.game();
        return When(game != nullptr && game->Humer_Button && game->Humer_Button->HammerSelectObj);
    };
}

Action ReleaseHammer(std::shared_ptr<engine::Vec3> grip) {
    return [grip](Tour& tour) {
        tour.finger().Release(*grip);
        return Progress::Done;
    };
}

// Plays linkable pairs chosen so that the board ends with tiles and no move, until the notice opens.
Action PlayIntoDeadEnd() {
    return [plan = std::vector<LinkPair>(), next = std::size_t{0}, found = true](Tour& tour) mutable {
        const MainPage* game = tour.game();
        if (game != nullptr && game->NomoreObj) {
            return Progress::Done;
        }
        if (!Playing(game) || !found) {
            return Progress::Waiting;
        }
        Tile* first = next < plan.size() ? TileAt(*game, plan[next][0]) : nullptr;
        Tile* second = next < plan.size() ? TileAt(*game, plan[next][1]) : nullptr;
        if (first == nullptr || second == nullptr) {
            plan = StuckPlan::Find(BoardOf(*game));
            next = 0;
            found = !plan.empty();
            if (!found) {
                engine::Log::Error("tour: no way into a dead end was found on this board");
            }
            return Progress::Waiting;
        }
        ++next;
        tour.finger().Tap(first->node().position());
        tour.finger().Tap(second->node().position());
        return Progress::Waiting;
    };
}

// Plays the next pair again and again until the level-complete window opens.
Action ClearBoard() {
    return [](Tour& tour) {
        const MainPage* game = tour.game();
        if (game != nullptr && game->LevelComplete_Obj) {
            return Progress::Done;
        }
        const auto pair = Playing(game) ? NextPair(*game) : std::nullopt;
        if (pair) {
            tour.finger().Tap((*pair)[0]->node().position());
            tour.finger().Tap((*pair)[1]->node().position());
        }
        return Progress::Waiting;
    };
}

// Touches one tile again and again, each touch after the first a wrong one that costs time, until the
// time bar has run out and the game-over window opens.
Action RunTheClockOut() {
    return [](Tour& tour) {
        const MainPage* game = tour.game();
        if (game != nullptr && game->GameOverWin_Obj) {
            return Progress::Done;
        }
        const auto pair = Playing(game) ? NextPair(*game) : std::nullopt;
        if (pair) {
            tour.finger().Tap((*pair)[0]->node().position());
        }
        return Progress::Waiting;
    };
}

// The level select of --demo in the menu page's place, on the demo's made-up progress, then shown.
Action GoToLevelSelect() {
    return [](Tour& tour) {
        GameStage* stage = tour.stage();
        stage->Pages[GameConfig::MENU_INDEX - 1] = content::LevelSelectTemplates::levelPage();
        content::StageTemplates::SetDemoProgress();
        stage->GoToPage(GameConfig::MENU_INDEX);
        return Progress::Done;
    };
}

// The menu page back in the level select's place, shown by a slide back.
Action BackToMenuPage() {
    return [](Tour& tour) {
        GameStage* stage = tour.stage();
        stage->Pages[GameConfig::MENU_INDEX - 1] = content::StageTemplates::menuPage();
        stage->BackToPage(GameConfig::MENU_INDEX);
        return Progress::Done;
    };
}

// The phone reports the network: the prompts and the floating icon may show from now on.
Action NetworkUp() {
    return [](Tour&) {
        GameData::getInstance().NetAvailable = 1;
        return Progress::Done;
    };
}

// Asks the page for the recommendation prompt, forced past the chance draw, until it is open: the
// first attempt reads the icon, a later one opens the prompt.
Action RecommendationPrompt() {
    return [](Tour& tour) {
        PageInterface* page = tour.page();
        if (page == nullptr) {
            return Progress::Waiting;
        }
        if (page->PopupObj) {
            return Progress::Done;
        }
        if (!page->DownLoadHttp) {
            page->showTuijianApp(true);
        }
        return Progress::Waiting;
    };
}

// The image rows of the page's popup show their pictures.
Action PopupImagesShown() {
    return [](Tour& tour) {
        const PageInterface* page = tour.page();
        const Popup* popup = page != nullptr ? page->PopupObj.get() : nullptr;
        if (popup == nullptr) {
            return Progress::Waiting;
        }
        for (const auto& row : popup->ObjAry) {
            const auto* image = dynamic_cast<const winImageload*>(row.get());
            if (image != nullptr && !(image->Images && image->Images->activeSelf())) {
                return Progress::Waiting;
            }
        }
        return Progress::Done;
    };
}

// The floating icon is loaded (shown or not).
Action FlowIconLoaded() {
    return [](Tour& tour) {
        const FlowAds* flowAds = tour.stage()->FlowAdsObject();
        return When(flowAds != nullptr && flowAds->loadAds);
    };
}

poppara Row(int type, int art, std::optional<std::string> button = std::nullopt) {
    return {type, art, std::move(button), std::nullopt};
}

}  // namespace

std::vector<Tour::Step> TourSteps::Review() {
    using G = GameConfig;
    using P = poppara;
    auto grip = std::make_shared<engine::Vec3>();
    return {
        {"sign-in", {PageShown(G::MENU_INDEX), MessageBoxShown()}, {CloseMessageBox()}},
        {"menu", {Settle(1)}, {}},
        {"help", {GoTo(G::HELP_INDEX), PageShown(G::HELP_INDEX), Settle(0.5f)}, {}},
        {"high-score", {GoTo(G::HIGH_INDEX), PageShown(G::HIGH_INDEX), Settle(0.5f)}, {}},
        {"level-tip",
         {GoTo(G::MAIN_INDEX), PageShown(G::MAIN_INDEX), WindowShown(&MainPage::LevelTipObj)},
         {}},
        {"level-start", {InPlay(), Settle(0.5f)}, {}},
        {"link-line", {TouchPair(), Linking(), Settle(0.05f)}, {}},
        {"selected-tile", {InPlay(), TouchPair(0), TileSelected(), Settle(0.2f)}, {}},
        {"hint",
         {TouchPair(1), InPlay(), PressControl(&MainPage::Search_Button), HintLit(), Settle(0.3f)},
         {}},
        {"hammer",
         {TouchPair(), InPlay(), HoldHammer(grip), HammerHeld(), Settle(0.1f)},
         {ReleaseHammer(grip), InPlay()}},
        {"no-more-moves", {PlayIntoDeadEnd(), WindowShown(&MainPage::NomoreObj)}, {}},
        {"level-complete",
         {ClearBoard(), WindowShown(&MainPage::LevelComplete_Obj, &LevelCompleteWin::NextLevel)},
         {PressWindowButton(&MainPage::LevelComplete_Obj, &LevelCompleteWin::NextLevel)}},
        {"game-over",
         {InPlay(), RunTheClockOut(), WindowShown(&MainPage::GameOverWin_Obj, &GameOverWin::Replay)},
         {PressWindowButton(&MainPage::GameOverWin_Obj, &GameOverWin::Replay), PageShown(G::MENU_INDEX),
          ClosePopups()}},
        {"pause",
         {GoTo(G::MAIN_INDEX), PageShown(G::MAIN_INDEX), InPlay(), PressControl(&MainPage::PauseObj),
          WindowShown(&MainPage::PauseWinObj, &PauseWin::Resume)},
         {ClosePopups(), PressWindowButton(&MainPage::PauseWinObj, &PauseWin::Resume), InPlay()}},
        {"shop",
         {PressControl(&MainPage::ShopButtom), WindowShown(&MainPage::ShopObj, &Shop::Close)},
         {PressWindowButton(&MainPage::ShopObj, &Shop::Close), InPlay()}},
        {"toast", {ShowToast("font2", "diamond is not enough"), Toast(true)}, {Toast(false)}},
        {"popup-message",
         {OpenPopup({Row(P::kTitle, 0), Row(P::kMessage, 0), Row(P::kBottomButton, 0, "close")}),
          PopupShown()},
         {ClosePopups()}},
        {"popup-image",
         {OpenPopup({Row(P::kTitle, 1), Row(P::kImage, 0), Row(P::kCenterButton, 0, "get"),
                     Row(P::kBottomButton, 1, "close")}),
          PopupShown()},
         {ClosePopups()}},
        {"level-select", {GoToLevelSelect(), PageShown(G::MENU_INDEX), Settle(1)}, {}},
        {"leaderboard",
         {GoTo(G::HIGH_INDEX), PageShown(G::HIGH_INDEX), OpenLeaderboard(), BoxShown(Leaderboard)},
         {CloseBox(Leaderboard)}},
        {"recommend-prompt",
         {BackToMenuPage(), PageShown(G::MENU_INDEX), NetworkUp(), RecommendationPrompt(), PopupShown(),
          PopupImagesShown()},
         {ClosePopups(true)}},
        {"rate-prompt", {OpenPopup(PageInterface::RateRows()), PopupShown()}, {ClosePopups(true)}},
        {"thanks-prompt", {OpenPopup(PageInterface::ThanksRows()), PopupShown()}, {ClosePopups(true)}},
        {"flow-icon-menu",
         {GoTo(G::HELP_INDEX), PageShown(G::HELP_INDEX), FlowIconLoaded(), BackTo(G::MENU_INDEX),
          PageShown(G::MENU_INDEX), Settle(0.5f)},
         {}},
        {"flow-icon-pause",
         {GoTo(G::MAIN_INDEX), PageShown(G::MAIN_INDEX), InPlay(), PressControl(&MainPage::PauseObj),
          WindowShown(&MainPage::PauseWinObj, &PauseWin::Resume), Settle(0.5f)},
         {PressWindowButton(&MainPage::PauseWinObj, &PauseWin::Resume), InPlay()}},
    };
}

namespace {

// The promoted app's icon for the pictures: an orange disc in a darker ring on a clear ground.
engine::RgbaImage StandInIcon() {
    engine::RgbaImage icon{kIconSide, kIconSide, std::vector<std::uint8_t>(kIconSide * kIconSide * 4, 0)};
    const float centre = (kIconSide - 1) / 2.0f;
    for (std::uint32_t y = 0; y < kIconSide; ++y) {
        for (std::uint32_t x = 0; x < kIconSide; ++x) {
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            if (distance > centre) {
                continue;
            }
            const bool ring = distance > centre * 0.8f;
            std::uint8_t* pixel = &icon.pixels[(y * kIconSide + x) * 4];
            pixel[0] = ring ? 200 : 255;
            pixel[1] = ring ? 90 : 165;
            pixel[2] = ring ? 30 : 70;
            pixel[3] = 255;
        }
    }
    return icon;
}

}  // namespace

void TourSteps::PrepareData(const engine::DataFolder& data, const std::filesystem::path& assets) {
    publicMethods::SaveIntPrefs(PreferenceKey::earn_gem, 1);
    publicMethods::SaveStringPrefs(PreferenceKey::tujian_icon, kIconName);
    // The desktop's leaderboard of earlier runs, over the last few weeks.
    publicMethods::SaveStringPrefs(LocalLeaderboard::kPreferenceKey,
                                   LocalLeaderboard::Format({{4820, 2026, 11, 29},
                                                             {3960, 2026, 11, 21},
                                                             {3150, 2026, 11, 14},
                                                             {2470, 2026, 11, 8},
                                                             {1880, 2026, 11, 3},
                                                             {960, 2026, 11, 2}}));
    publicMethods::SaveStringPrefs(PreferenceKey::tujian_appId, kAppId);
    publicMethods::SaveStringPrefs(PreferenceKey::flowtujian_icon, kIconName);
    publicMethods::SaveStringPrefs(PreferenceKey::flowtui_appleId, kFlowAppId);
    publicMethods::SaveStringPrefs(PreferenceKey::flowAppInfo, kFlowAppInfo);
    // A tour against a server (--server) downloads the icon from it, as the game does for a player.
    if (!ServerAddress::ConfigHost.empty()) {
        return;
    }
    // The promoted app's baked icon when the assets hold it, checked as a download is; else a stand-in.
    std::optional<engine::RgbaImage> icon;
    if (const auto baked = engine::AtomicFile::Read(assets / "promo" / (std::string(kIconName) + ".png"),
                                                    engine::DataFolder::kMaxCacheFileBytes)) {
        icon = engine::PngCodec::Decode(*baked);
    }
    const auto png = engine::PngCodec::Encode(icon ? *icon : StandInIcon());
    if (!png || !data.Write(std::string(kIconName) + ".png", *png)) {
        engine::Log::Error("tour: cannot store the promoted app's icon in the data folder");
    }
}
