/*
 * Builds the game page and the small templates used with it: the burst and hammer clips and the
 * board cursor. The page's build function first gives the page its templates for tiles, effects
 * and windows, then creates the background, buttons, displays and time bar, and stores pointers to
 * those the page works with. These pieces hang below the page's root and are placed in design
 * units. Local helpers fix what the controls share, such as the layer and the square shape, and
 * leave region, size and position to the caller.
 */
#include "content/GamePageTemplates.h"

#include <string>

#include "config/GameConfig.h"
#include "content/Controls.h"
#include "content/DesignUnits.h"
#include "content/EffectTemplates.h"
#include "content/GameWindowTemplates.h"
#include "content/NumberTemplates.h"
#include "content/PageArt.h"
#include "content/TileTemplates.h"
#include "core/display/SimpleButton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/HammerScript.h"

namespace content {
namespace {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::MovieClip;
using Norvane::Core::Display::SimpleButton;

// Multiplies the golden frame into a cool green, apart from a selected tile's gold.
constexpr engine::Color kCursorTint{0.45f, 1.0f, 0.9f, 1.0f};

// For square art: one side in design units serves as both width and height.
engine::SpriteRenderer& AddPicture(engine::Node& node, const char* atlas, const char* region, float side,
                                   const char* layer, int order) {
    return Controls::AddPicture(node, atlas, region, side, side, layer, order);
}

// A square button of the ui art in the controls' layer.
template <class T>
T& AddButton(engine::Node& page, const char* region, float side, float x, float y) {
    // The side sizes the touch area as well as the picture, and the order stays at its default of
    // 0.
    return Controls::AddButton<T>(page, region, side, side, x, y, GamePageTemplates::kControlLayer);
}

GameScoreScript& AddDisplay(engine::Node& page, const engine::Prefab<GameScoreScript>& prefab, float x,
                            float y) {
    GameScoreScript& display = prefab.Instantiate(page.scene(), &page);
    // Set after instantiation, so it replaces the position the display's root had from its
    // template. It is relative to the page's origin.
    display.node().setLocalPosition(DesignOffset(x, y));
    return display;
}

void AddBackground(engine::Node& page) {
    engine::Node& node = page.scene().CreateNode("Background", &page);
    node.setLocalPosition(DesignOffset(DesignSpace::kWidth / 2, DesignSpace::kHeight / 2));
    PageArt::AddBackground(node, "bgGame");
}

// The level's number is written left-aligned between the score and the gems.
Norvane::Core::Display::DisplayObjectContainer& AddLevelHolder(engine::Node& page) {
    engine::Node& node = page.scene().CreateNode("LevelTxt", &page);
    node.setLocalPosition(DesignOffset(GamePageTemplates::kLevelX, GamePageTemplates::kTopRowY));
    return node.AddComponent<Norvane::Core::Display::DisplayObjectContainer>();
}

// A picture alone, with no collider or button added. It spans x 290 to 322, left of the gem count
// placed at 356.
void AddGemIcon(engine::Node& page) {
    engine::Node& node = page.scene().CreateNode("GemIcon", &page);
    node.setLocalPosition(DesignOffset(GamePageTemplates::kGemIconX, GamePageTemplates::kTopRowY));
    AddPicture(node, "ui", "gem", GamePageTemplates::kGemIconSide, GamePageTemplates::kControlLayer, 0);
}

engine::Prefab<MovieClip> Strip(const char* name, const char* region, float side, const char* layer) {
    // Captures by value because the build function outlives this call. Only the pointers are
    // copied, not the characters, so region and layer must be literals or other strings that live
    // as long as the template. Picture and clip share the root node, and the clip gets no init
    // call here.
    return engine::Prefab<MovieClip>(name, [=](engine::Node& root) -> MovieClip& {
        AddPicture(root, "effects", region, side, layer, 0);
        return root.AddComponent<MovieClip>();
    });
}

}  // namespace

const engine::Prefab<PageInterface>& GamePageTemplates::MainPage_link() {
    static const engine::Prefab<PageInterface> prefab("MainPage", [](engine::Node& root) -> PageInterface& {
        auto& page = root.AddComponent<MainPage>();
        page.PageName = "MainPage";
        // These assignments hand over templates only; no tile, effect or window is created by
        // them.
        page.Tile_link = TileTemplates::Tile_link();
        page.FireCracker_link = TileTemplates::FireCracker_link();
        page.ClearMc_link = ClearMc_link();
        page.FlyScore_link = EffectTemplates::FlyScore_link();
        page.ComboTip_link = EffectTemplates::ComboTip_link();
        page.LevelTip_link = GameWindowTemplates::LevelTip_link();
        page.Nomore_link = GameWindowTemplates::NoMore_link();
        page.GameOverWin_link = GameWindowTemplates::GameOverWin_link();
        page.LevelComplete_link = GameWindowTemplates::LevelComplete_link();
        page.Shop_link = GameWindowTemplates::Shop_link();
        page.PauseWin_link = GameWindowTemplates::PauseWin_link();
        page.Cursor_link = Cursor_link();
        AddBackground(root);
        // The top row's buttons, 44 high around y 28, cover 6 to 50, and the tools, 40 high around
        // 72, cover 52 to 92. Only two units separate the rows.
        page.PauseObj = &AddButton<SimpleButton>(root, "btnPause", kTopButtonSide, kPauseX, kTopRowY);
        // The x comes from MainPage's own constant, not from this layout, so a change there moves
        // the display too.
        page.Score_num = &AddDisplay(root, NumberTemplates::Score_num(), MainPage::kScoreTargetX, kTopRowY);
        page.LevelTxt = &AddLevelHolder(root);
        AddGemIcon(root);
        page.Gem_num = &AddDisplay(root, NumberTemplates::Gem_num(), kGemNumX, kTopRowY);
        page.ShopButtom = &AddButton<SimpleButton>(root, "btnShop", kTopButtonSide, kShopX, kTopRowY);
        // The three tools are centred at x 28, 72 and 116. With 40 unit sides they leave 4 between
        // them and end at 136, before the time bar's origin at 168.
        page.Frush_Button = &AddButton<SimpleButton>(root, "btnReshuffle", kToolSide, kFirstToolX, kToolRowY);
        page.Search_Button =
            &AddButton<SimpleButton>(root, "btnHint", kToolSide, kFirstToolX + kToolSpacing, kToolRowY);
        // Kept in a local reference because the hammer needs its own clip template besides being
        // stored in the page.
        HammerScript& hammer =
            AddButton<HammerScript>(root, "btnHammer", kToolSide, kFirstToolX + 2 * kToolSpacing, kToolRowY);
        hammer.HammerSelect_link = HammerSelect_link();
        page.Humer_Button = &hammer;
        GameTimer& bar = NumberTemplates::gameTimer().Instantiate(root.scene(), &root);
        // The origin is the left end of the fill, so the scale of 0.8 shortens the bar from the
        // right and leaves that end at 168.
        bar.SetFlashPostion(kTimeBarX, kToolRowY);
        bar.setScale(kTimeBarScale);
        page.gameTimer = &bar;
        return page;
    });
    return prefab;
}

const engine::Prefab<MovieClip>& GamePageTemplates::ClearMc_link() {
    // The layer is TileTemplates' constant, so bursts stay in the tiles' layer if that changes.
    static const engine::Prefab<MovieClip> prefab =
        Strip("ClearMc", "burst", kBurstSide, TileTemplates::kBoardLayer);
    return prefab;
}

const engine::Prefab<MovieClip>& GamePageTemplates::HammerSelect_link() {
    // The layer comes from HammerScript, the class that receives this template in
    // HammerSelect_link.
    static const engine::Prefab<MovieClip> prefab =
        Strip("HammerSelect", "hammer", kHammerSide, HammerScript::kClipLayer);
    return prefab;
}

const engine::Prefab<BoardCursor>& GamePageTemplates::Cursor_link() {
    static const engine::Prefab<BoardCursor> prefab("BoardCursor", [](engine::Node& root) -> BoardCursor& {
        auto& cursor = root.AddComponent<BoardCursor>();
        // The size follows the configured tile width, and the order is relative to kTileOrder, so
        // the frame still fits and covers the tiles when either value changes.
        engine::SpriteRenderer& frame =
            AddPicture(root, "tiles", "tileSelected", static_cast<float>(GameConfig::tileWidth),
                       TileTemplates::kBoardLayer, TileTemplates::kTileOrder + 2);
        // Red drops to 0.45 of the art's value while green stays full and blue keeps 0.9; alpha 1
        // leaves the opacity as it is.
        frame.setColor(kCursorTint);
        return cursor;
    });
    return prefab;
}

}  // namespace content
