/*
 * Builds six windows and tips for the game page. Each build function attaches the window's
 * component to the root, adds a panel, then lays text holders, digit displays or buttons over it
 * and stores their addresses in the component's fields. Positions are design units from the
 * window's centre, y down, and draw order within the window layer comes from the shared order
 * constants. The text holders are left empty here. Three of the windows also receive the LoadView
 * template. The templates are function statics, made on first use.
 */
#include "content/GameWindowTemplates.h"

#include "content/NumberTemplates.h"
#include "content/WindowArt.h"
#include "content/WindowTemplates.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"

namespace content {
namespace {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::SimpleButton;

// Back to front in the window layer: the panel, the title and buttons, the digits (labels and
// captions take their own orders from the window's code).
constexpr int kPanelOrder = 0;
constexpr int kArtOrder = 1;
constexpr int kDigitOrder = 2;
// The baked button strips hold three frames in a row: up, down, over.
constexpr int kButtonFrames = 3;
// Design units, before a button's own scale is applied.
constexpr float kWideButtonWidth = 210;
constexpr float kWideButtonHeight = 72;
// Two wide buttons side by side are drawn a little smaller.
constexpr float kPairedButtonScale = 0.9f;
// At 0.9 a button is 189 wide, so centres 100 either side of the middle leave 11 units between the
// pair. At full size the two would overlap by 10.
constexpr float kPairedButtonX = 100;
// The big digits at 0.6 of their baked size, 25 design units apart.
constexpr float kDigitSpacing = 0.25f;
constexpr float kDigitScale = 0.6f;

// A point of the design around the window's centre, y downwards.
struct At {
    float x;
    float y;
};

// Relative to the node's parent: {0, -200} lies 200 design units, or 2 world units, above the
// window's centre.
void Place(engine::Node& node, At at) {
    node.setLocalPosition(DesignOffset(at.x, at.y));
}

// The panel's node stays at the window's origin. The layouts below count on the panel reaching
// half its size each way, 220 across and 280 up and down for 440 x 560.
void Panel(engine::Node& window, const char* region, float width, float height) {
    engine::Node& panel = window.scene().CreateNode("Background", &window);
    WindowArt::AddSprite(panel, "panels", region, DesignSize(width, height), kPanelOrder);
}

DisplayObjectContainer& TextHolder(engine::Node& window, const char* name, At at) {
    auto& holder = WindowArt::AddPiece<DisplayObjectContainer>(window, name);
    Place(holder.node(), at);
    return holder;
}

// A wide button of the ui art showing its up frame. The picture is on the button's own node, so that
// touches find the button above the page under the window.
SimpleButton& Button(engine::Node& window, const char* name, const char* region, At at, float scale = 1) {
    // One size serves the picture and the collider, so the touch area matches what is drawn for
    // scaled buttons too.
    const engine::Vec2 frame = DesignSize(kWideButtonWidth * scale, kWideButtonHeight * scale);
    engine::Node& node = window.scene().CreateNode(name, &window);
    Place(node, at);
    auto& sprite = WindowArt::AddSprite(node, "ui", region, frame, kArtOrder);
    // The region holds the whole strip, so the texture is scaled to a third of its width to show
    // one frame. Unlike Controls::AddButton, this adds no clip for the other frames. The material
    // must exist before back() refers to it.
    sprite.materials().emplace_back();
    sprite.materials().back().setMainTextureScale({1.0f / kButtonFrames, 1});
    node.AddComponent<engine::BoxCollider>(frame);
    return node.AddComponent<SimpleButton>();
}

// A number display of the big digits in the window layer.
GameScoreScript& Figure(engine::Node& window, const char* name, At at, int places,
                        const char* align = "center") {
    // The style must be complete before display() makes the template from it. Order 2 puts the
    // digits above the panel and buttons. With 25 units between places, seven digits span 150 from
    // the first centre to the last.
    NumberTemplates::Style style("ScoreNum", places, kDigitSpacing, kDigitScale);
    style.align = align;
    style.SortName = WindowArt::kWindowLayer;
    style.SortId = kDigitOrder;
    // The display gets the ChangeTweenNum template as its effect, where the displays in
    // EffectTemplates get an empty one.
    GameScoreScript& figure = NumberTemplates::display(name, style, NumberTemplates::ChangeTweenNum_link())
                                  .Instantiate(window.scene(), &window);
    Place(figure.node(), at);
    return figure;
}

}  // namespace

const engine::Prefab<LevelCompleteWin>& GameWindowTemplates::LevelComplete_link() {
    static const engine::Prefab<LevelCompleteWin> prefab(
        "LevelCompleteWin", [](engine::Node& root) -> LevelCompleteWin& {
            auto& window = root.AddComponent<LevelCompleteWin>();
            // The content runs from the title's top at -251 to the bottom of the paired buttons at
            // 257.4, within the 280 the panel has each way.
            Panel(root, "windowBg", 440, 560);
            auto& title = WindowArt::AddPiece<DisplayObject>(root, "Title");
            WindowArt::AddSprite(title.node(), "ui", "logo", DesignSize(264, 102), kArtOrder);
            Place(title.node(), {0, -200});
            window.Title = &title;
            // Captions and figures come in pairs: a figure lies 35 units below its caption, and
            // the pairs follow 80 apart, at -125, -45 and 35.
            window.BounsTxt = &TextHolder(root, "BounsTxt", {0, -125});
            window.TimeBounsNum = &Figure(root, "TimeBounsNum", {0, -90}, 5);
            window.ScoreTxt = &TextHolder(root, "ScoreTxt", {0, -45});
            window.ScoreNum = &Figure(root, "ScoreNum", {0, -10}, 7);
            window.HighScoreTxt = &TextHolder(root, "HighScoreTxt", {0, 35});
            window.HighScoreNum = &Figure(root, "HighScoreNum", {0, 70}, 7);
            // Full size and alone in its row, it covers y 109 to 181. The pair below is 64.8 high
            // around 225 and starts at 192.6, so there is little room to move either row.
            window.NextLevel = &Button(root, "NextLevel", "btnNextLevel", {0, 145});
            window.Rank = &Button(root, "Rank", "btnRanking", {-kPairedButtonX, 225}, kPairedButtonScale);
            window.FeedBack =
                &Button(root, "FeedBack", "btnFeedback", {kPairedButtonX, 225}, kPairedButtonScale);
            // Hands over the template only; no load view is created while the window is built.
            window.loadView_link = WindowTemplates::LoadView_link();
            return window;
        });
    return prefab;
}

const engine::Prefab<GameOverWin>& GameWindowTemplates::GameOverWin_link() {
    static const engine::Prefab<GameOverWin> prefab("GameOverWin", [](engine::Node& root) -> GameOverWin& {
        auto& window = root.AddComponent<GameOverWin>();
        Panel(root, "windowBg", 440, 560);
        window.Title = &TextHolder(root, "Title", {0, -205});
        // The same 35 unit step from caption to figure as in the level-complete window, with the
        // two pairs 85 apart.
        window.ScoreTxt = &TextHolder(root, "ScoreTxt", {0, -120});
        window.ScoreNum = &Figure(root, "ScoreNum", {0, -85}, 7);
        window.HighScoreTxt = &TextHolder(root, "HighScoreTxt", {0, -35});
        window.HighScoreNum = &Figure(root, "HighScoreNum", {0, 0}, 7);
        // The node's name and the art are separate arguments: the Replay button shows the
        // btnBackMenu strip, so changing one leaves the other alone.
        window.Replay = &Button(root, "Replay", "btnBackMenu", {0, 100});
        window.FeedBack = &Button(root, "FeedBack", "btnFeedback", {0, 190});
        window.loadView_link = WindowTemplates::LoadView_link();
        return window;
    });
    return prefab;
}

const engine::Prefab<PauseWin>& GameWindowTemplates::PauseWin_link() {
    static const engine::Prefab<PauseWin> prefab("PauseWin", [](engine::Node& root) -> PauseWin& {
        auto& window = root.AddComponent<PauseWin>();
        // Nearly the full 480 units of the design: centred on the page, the panel leaves 8 at each
        // side.
        Panel(root, "popupBg", 464, 360);
        window.Msg = &TextHolder(root, "Msg", {0, -110});
        // Buttons 72 high with centres 90 apart leave 18 between them. The lower one ends at 136,
        // inside the panel's 180.
        window.Resume = &Button(root, "Resume", "btnResume", {0, 10});
        window.Menu = &Button(root, "Menu", "btnBackMenu", {0, 100});
        window.loadView_link = WindowTemplates::LoadView_link();
        return window;
    });
    return prefab;
}

const engine::Prefab<LevelTipScript>& GameWindowTemplates::LevelTip_link() {
    static const engine::Prefab<LevelTipScript> prefab("LevelTip", [](engine::Node& root) -> LevelTipScript& {
        auto& window = root.AddComponent<LevelTipScript>();
        Panel(root, "popupBg", 300, 120);
        // "Level " ends at the centre, the number follows it.
        window.levelTxt = &TextHolder(root, "levelTxt", {10, 0});
        // Left alignment keeps the first digit in place for one to three digits; a centred row
        // would move towards the text as the number grows.
        window.LevelNum = &Figure(root, "LevelNum", {30, 0}, 3, "left");
        return window;
    });
    return prefab;
}

const engine::Prefab<NoMoreLink>& GameWindowTemplates::NoMore_link() {
    static const engine::Prefab<NoMoreLink> prefab("NoMoreLink", [](engine::Node& root) -> NoMoreLink& {
        auto& window = root.AddComponent<NoMoreLink>();
        Panel(root, "popupBg", 420, 120);
        // The panel carries text alone: no button or collider is added here, so this build gives
        // the player nothing to press.
        window.NoMoreTxt = &TextHolder(root, "NoMoreTxt", {0, 0});
        return window;
    });
    return prefab;
}

const engine::Prefab<Shop>& GameWindowTemplates::Shop_link() {
    static const engine::Prefab<Shop> prefab("Shop", [](engine::Node& root) -> Shop& {
        auto& window = root.AddComponent<Shop>();
        Panel(root, "popupBg", 464, 360);
        // The pause window's arrangement moved down by 10 units, so the lower button ends at 146
        // of the panel's 180. This window is given no LoadView template.
        window.Msg = &TextHolder(root, "Msg", {0, -100});
        window.Go = &Button(root, "Go", "btnPlay", {0, 20});
        window.Close = &Button(root, "Close", "btnBackMenu", {0, 110});
        return window;
    });
    return prefab;
}

}  // namespace content
