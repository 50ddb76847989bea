/*
 * Builds the menu, help and high-score pages as prefabs whose build functions attach the page
 * component to the root, hang art and controls below it and store pointers to the pieces in the
 * page's fields. Each build adds the background, then the shared switches and pills, then the
 * page's own pieces. Captions are not drawn here: empty holders mark their places, and the help
 * page also collects text, scale and alignment in GuideTexts. Positions are design units, y down.
 * Each prefab is a function static, made on the first call and shared by later ones.
 */
#include "content/FrontPageTemplates.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/Controls.h"
#include "content/DesignUnits.h"
#include "content/NumberTemplates.h"
#include "content/PageArt.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/fonts/ImageText.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "pages/HelpPage.h"
#include "pages/HighPage.h"
#include "pages/MenuPage.h"

namespace content {
namespace {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Display::TweenButton;
using Norvane::Core::Fonts::ImageText;

// The menu's art lies below its captions, which are written in the ground layer at order 1.
constexpr const char* kMenuArtLayer = DesignSpace::kGroundLayer;
// The other pages' button captions are written in the windows' layer; their art lies in the layer
// below it.
constexpr const char* kArtLayer = DesignSpace::kUiLayer;
// Full size in design units; WideButton multiplies both sides by one factor, so the art keeps its
// proportions.
constexpr float kWideButtonWidth = 210;
constexpr float kWideButtonHeight = 72;

void AddBackground(engine::Node& page) {
    engine::Node& node = page.scene().CreateNode("Background", &page);
    // The node goes to the middle of the 480 x 800 design: (240, 400) in design units becomes the
    // local position (2.4, -4).
    node.setLocalPosition(DesignOffset(DesignSpace::kWidth / 2, DesignSpace::kHeight / 2));
    PageArt::AddBackground(node, "bgMenu");
}

// An empty holder on a node below parent, at a point of the design (x, y) from the parent's origin.
DisplayObjectContainer& Holder(engine::Node& parent, const char* name, float x = 0, float y = 0) {
    engine::Node& node = parent.scene().CreateNode(name, &parent);
    // The position is local to the parent, so a holder left at the default (0, 0) on a button sits
    // at the button's centre and moves with it.
    node.setLocalPosition(DesignOffset(x, y));
    return node.AddComponent<DisplayObjectContainer>();
}

// The "off" mark drawn over a switch, hidden until the page shows it.
engine::Node& OffMark(SimpleButton& button) {
    engine::Node& mark = button.node().scene().CreateNode("X", &button.node());
    // Four fifths of a switch, 64 * 0.8 = 51.2 units a side. Order 3 puts the mark above the
    // button's picture, which stays at order 0 of the same layer.
    Controls::AddPicture(mark, "ui", "markOff", FrontPageTemplates::kSwitchSide * 0.8f,
                         FrontPageTemplates::kSwitchSide * 0.8f, kArtLayer, 3);
    // Only the mark's node is switched off, the button stays active. The page keeps the returned
    // node in MusicX or SoundX.
    mark.SetActive(false);
    return mark;
}

// The switches, feedback and ranking along the top of every front page.
void AddSharedControls(engine::Node& root, FrontPage& page) {
    using T = FrontPageTemplates;
    // The row is tightly packed: music spans x 12 to 76, sound 84 to 148, feedback 207 to 337 and
    // ranking 345 to 475. Check the neighbours before widening or moving a control.
    TweenButton& music = Controls::AddButton<TweenButton>(root, "btnMusic", T::kSwitchSide, T::kSwitchSide,
                                                          T::kMusicX, T::kTopRowY, kArtLayer);
    page.MusicBtn = &music;
    page.MusicX = &OffMark(music);
    TweenButton& sound = Controls::AddButton<TweenButton>(root, "btnSound", T::kSwitchSide, T::kSwitchSide,
                                                          T::kSoundX, T::kTopRowY, kArtLayer);
    page.SoundBtn = &sound;
    page.SoundX = &OffMark(sound);
    TweenButton& feedBack = Controls::AddButton<TweenButton>(
        root, "btnFeedback", T::kPillWidth, T::kPillHeight, T::kFeedBackX, T::kTopRowY, kArtLayer);
    page.FeedBackBtn = &feedBack;
    // The holder is a child of the pill's node, not of the page, so the caption follows the button
    // when that moves.
    page.FeedBackTxt = &Holder(feedBack.node(), "FeedBackTxt");
    TweenButton& rank = Controls::AddButton<TweenButton>(root, "btnRanking", T::kPillWidth, T::kPillHeight,
                                                         T::kRankX, T::kTopRowY, kArtLayer);
    page.RankBtn = &rank;
    page.RankTxt = &Holder(rank.node(), "RankTxt");
}

// The scale shrinks the touch area along with the picture, since Controls::AddButton sizes both
// from the same width and height: 0.8 gives 168 x 57.6 units.
SimpleButton& WideButton(engine::Node& root, const char* region, float x, float y, const char* layer,
                         float scale = 1) {
    return Controls::AddButton<SimpleButton>(root, region, kWideButtonWidth * scale,
                                             kWideButtonHeight * scale, x, y, layer);
}

// ---- The help page's guide: small boards of tiles with the link through them, and a line on each
// part of play. ----

constexpr float kCell = 21;
// Board size in cells. The pictures in AddGuide must stay within columns 0 to 3 and rows 0 to 2,
// or their tiles land outside the panel; CellCentre does no clamping.
constexpr int kColumns = 4;
constexpr int kRows = 3;
// Measured down from the guide's origin at the top of the page. A board is 3 * 21 + 14 = 77 units
// high, so centred on 392 it ends at 430.5, just above its label's holder at 436.
constexpr float kPictureY = 392;
// Wider than a board's 4 * 21 + 14 = 98 units, which leaves 14 between neighbours.
constexpr float kPictureSpacing = 112;
constexpr float kLabelY = 436;
constexpr float kFirstLineY = 460;
// Six lines from 460 reach 580. The page's buttons, 57.6 high around 634, begin at 605.2, so a
// seventh line at 604 would run into them.
constexpr float kLineSpacing = 24;
// Counted from the guide's origin in the middle of the page: with that at 240, icons are centred
// at 54 and the texts' holders lie at 74.
constexpr float kIconX = -186;
constexpr float kLineTextX = -166;
constexpr float kLabelScale = 0.55f;
constexpr float kLineScale = 0.6f;

// A board cell, the column counted from the left and the row from the top, both from 0.
struct Cell {
    int column;
    int row;
};

// One picture: the tile kinds on its cells (the linked pair is kind 0), and the path of the link
// through cell centres; no path draws the mark of a pair that does not link.
struct Picture {
    // Names the board's node and is also the text handed to the page for the label below it.
    const char* label;
    std::vector<std::pair<Cell, int>> tiles;
    // Lists only the ends and corners. Straight segments join them, so consecutive cells must
    // share a row or a column.
    std::vector<Cell> path;
};

engine::Vec3 CellCentre(Cell cell) {
    // Centres the grid on the board's origin: column 0 gives (0 - 1.5) * 21 = -31.5 and column 3
    // gives 31.5. The divisor is a float because 3 / 2 in integers is 1, which would shift the
    // grid half a cell.
    const float x = (static_cast<float>(cell.column) - (kColumns - 1) / 2.0f) * kCell;
    const float y = (static_cast<float>(cell.row) - (kRows - 1) / 2.0f) * kCell;
    return DesignOffset(x, y);
}

// Builds one board in a fixed depth order within kArtLayer: panel 0, tiles 1, link 2, mark 3. The
// x is the board's centre measured from the guide's origin.
void AddPicture(engine::Node& guide, const Picture& picture, float x, HelpPage& page) {
    engine::Node& board = guide.scene().CreateNode(picture.label, &guide);
    board.setLocalPosition(DesignOffset(x, kPictureY));
    Controls::AddPicture(board, "panels", "popupBg", kColumns * kCell + 14, kRows * kCell + 14, kArtLayer, 0);
    for (const auto& [cell, kind] : picture.tiles) {
        engine::Node& tile = board.scene().CreateNode("tile", &board);
        tile.setLocalPosition(CellCentre(cell));
        const std::string region = "tile" + std::to_string(kind);
        // One unit less than the cell, so neighbouring tiles keep a thin gap.
        Controls::AddPicture(tile, "tiles", region.c_str(), kCell - 1, kCell - 1, kArtLayer, 1);
    }
    if (picture.path.empty()) {
        engine::Node& mark = board.scene().CreateNode("noLink", &board);
        Controls::AddPicture(mark, "ui", "markOff", kCell * 1.4f, kCell * 1.4f, kArtLayer, 3);
    } else {
        engine::Node& line = board.scene().CreateNode("link", &board);
        auto& renderer = line.AddComponent<engine::LineRenderer>();
        // CellCentre gives points relative to the board, and the link node is left at the board's
        // origin. Local space makes the line follow the guide when the page moves it; in world
        // space it would stay behind.
        renderer.setUseWorldSpace(false);
        renderer.setSortingLayerName(kArtLayer);
        renderer.setSortingOrder(2);
        renderer.setWidth(3 * kWorldPerDesign, 3 * kWorldPerDesign);
        const engine::Color gold{1.0f, 0.78f, 0.1f, 1};
        renderer.setColors(gold, gold);
        std::vector<engine::Vec3> points;
        for (const Cell& cell : picture.path) {
            points.push_back(CellCentre(cell));
        }
        renderer.setPositions(std::move(points));
    }
    // The holder hangs on the guide rather than the board, so x is used again to bring it under
    // the board.
    page.GuideTexts.push_back(
        {&Holder(guide, "label", x, kLabelY), picture.label, kLabelScale, ImageText::alignCenter});
}

// A small picture of the art in front of a line of the guide; frames is the region's frame count.
void AddLine(engine::Node& guide, HelpPage& page, int index, const char* atlas, const char* region,
             float width, float height, int frames, const char* text) {
    const float y = kFirstLineY + static_cast<float>(index) * kLineSpacing;
    engine::Node& icon = guide.scene().CreateNode(region, &guide);
    icon.setLocalPosition(DesignOffset(kIconX, y));
    engine::SpriteRenderer& art = Controls::AddPicture(icon, atlas, region, width, height, kArtLayer, 1);
    if (frames > 1) {
        // Without this the whole strip would be squeezed into the icon. Scaling the texture to 1 /
        // frames of its width leaves one frame: 1/15 for the heart, 1/3 for a button. The material
        // is added first because back() needs an entry to refer to.
        art.materials().emplace_back();
        art.materials().back().setMainTextureScale({1.0f / static_cast<float>(frames), 1});
    }
    page.GuideTexts.push_back(
        {&Holder(guide, "line", kLineTextX, y), text, kLineScale, ImageText::alignLeft});
}

// Hangs boards, icons and text holders below one node, so the page can move the guide as a whole
// through the returned object. It also fills page.GuideTexts, four labels first and then six
// lines.
DisplayObject& AddGuide(engine::Node& root, HelpPage& page) {
    engine::Node& node = root.scene().CreateNode("Guide", &root);
    auto& guide = node.AddComponent<DisplayObject>();
    guide.SetFlashPostion(DesignSpace::kWidth / 2, 0);
    // In "One turn" the link runs from (0, 0) along the top row to (3, 0) and down to (3, 2),
    // missing the tiles at (1, 1), (2, 1) and (0, 2). In "No link" both tiles of the pair have
    // neighbours above, below and on the inner side. Keep other tiles off a path when editing,
    // since the drawing does not test for them.
    const Picture pictures[] = {
        {"No turn", {{{0, 1}, 0}, {{3, 1}, 0}, {{1, 0}, 5}, {{2, 2}, 9}}, {{0, 1}, {3, 1}}},
        {"One turn",
         {{{0, 0}, 0}, {{3, 2}, 0}, {{1, 1}, 5}, {{2, 1}, 9}, {{0, 2}, 12}},
         {{0, 0}, {3, 0}, {3, 2}}},
        {"Two turns",
         {{{0, 0}, 0}, {{0, 2}, 0}, {{0, 1}, 5}, {{1, 1}, 9}, {{3, 1}, 12}},
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"No link",
         {{{0, 1}, 0},
          {{3, 1}, 0},
          {{0, 0}, 5},
          {{1, 1}, 9},
          {{0, 2}, 12},
          {{3, 0}, 5},
          {{2, 1}, 12},
          {{3, 2}, 9}},
         {}},
    };
    // Centres four boards on the guide, at -168, -56, 56 and 168. The factor is half of the three
    // gaps, so it changes with the number of pictures.
    float x = -1.5f * kPictureSpacing;
    for (const Picture& picture : pictures) {
        AddPicture(node, picture, x, page);
        x += kPictureSpacing;
    }
    // The index picks the row, and the frame count must match the baked strip, or the icon shows
    // part of a frame or several at once.
    AddLine(node, page, 0, "panels", "timeBarFill", 26, 8, 1, "Clear the board before time runs out");
    AddLine(node, page, 1, "effects", "heart", 18, 18, 15, "Quick pairs combo for points and time");
    AddLine(node, page, 2, "ui", "gem", 18, 18, 1, "Gems pay for the three tools");
    AddLine(node, page, 3, "ui", "btnReshuffle", 20, 20, 3, "Reshuffle the tiles on the board");
    AddLine(node, page, 4, "ui", "btnHint", 20, 20, 3, "Hint lights a pair that links");
    AddLine(node, page, 5, "ui", "btnHammer", 20, 20, 3, "Drag the hammer onto a tile");
    return guide;
}

}  // namespace

const engine::Prefab<PageInterface>& FrontPageTemplates::menuPage() {
    static const engine::Prefab<PageInterface> prefab("MenuPage", [](engine::Node& root) -> PageInterface& {
        auto& page = root.AddComponent<MenuPage>();
        page.PageName = "MenuPage";
        AddBackground(root);
        AddSharedControls(root, page);
        engine::Node& logo = root.scene().CreateNode("Icon", &root);
        // The logo and the menu's own buttons go in the ground layer, while AddSharedControls puts
        // its pieces in the UI layer.
        Controls::AddPicture(logo, "ui", "logo", 300, 116, kMenuArtLayer, 0);
        auto& icon = logo.AddComponent<DisplayObject>();
        icon.SetFlashPostion(DesignSpace::kWidth / 2, kLogoY);
        page.Icon = &icon;
        const std::pair<const char*, const char*> buttons[] = {
            {"btnPlay", "PlayTxt"}, {"btnHelp", "HelpTxt"}, {"btnHighScore", "HighTxt"}};
        std::array<SimpleButton*, 3> made{};
        std::array<DisplayObjectContainer*, 3> captions{};
        // The index ties buttons, kMenuButtonY, made and captions together: i = 1 is Help at y
        // 520. The assignments after the loop rely on this order.
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] =
                &WideButton(root, buttons[i].first, DesignSpace::kWidth / 2, kMenuButtonY[i], kMenuArtLayer);
            captions[i] = &Holder(made[i]->node(), buttons[i].second);
        }
        page.PlayButton = made[0];
        page.PlayTxt = captions[0];
        page.HelpButton = made[1];
        page.HelpTxt = captions[1];
        page.HighButton = made[2];
        page.HighTxt = captions[2];
        return page;
    });
    return prefab;
}

const engine::Prefab<PageInterface>& FrontPageTemplates::helpPage() {
    static const engine::Prefab<PageInterface> prefab("HelpPage", [](engine::Node& root) -> PageInterface& {
        auto& page = root.AddComponent<HelpPage>();
        page.PageName = "HelpPage";
        AddBackground(root);
        AddSharedControls(root, page);
        page.Guide = &AddGuide(root, page);
        // At 0.8 the two buttons cover x 66 to 234 and 246 to 414, a pair centred on 240 with 12
        // units between.
        page.PlayButtom = &WideButton(root, "btnPlay", 150, kHelpButtonY, kArtLayer, 0.8f);
        page.MenuButtom = &WideButton(root, "btnBackMenu", 330, kHelpButtonY, kArtLayer, 0.8f);
        return page;
    });
    return prefab;
}

const engine::Prefab<PageInterface>& FrontPageTemplates::highPage() {
    static const engine::Prefab<PageInterface> prefab("HighPage", [](engine::Node& root) -> PageInterface& {
        auto& page = root.AddComponent<HighPage>();
        page.PageName = "HighPage";
        AddBackground(root);
        AddSharedControls(root, page);
        page.HighTxt = &Holder(root, "HighTxt", DesignSpace::kWidth / 2, kHighTitleY);
        // Seven places, 34 design units apart, at 0.85 of the baked size. The layer must be set
        // before display() is called, since the template is made from the style.
        NumberTemplates::Style style("ScoreNum", 7, 0.34f, 0.85f);
        style.SortName = kArtLayer;
        GameScoreScript& digits =
            NumberTemplates::display("HighNum", style, NumberTemplates::ChangeTweenNum_link())
                .Instantiate(root.scene(), &root);
        digits.node().setLocalPosition(DesignOffset(DesignSpace::kWidth / 2, kHighNumY));
        page.HighNum = &digits;
        page.RankButtom =
            &WideButton(root, "btnRanking", DesignSpace::kWidth / 2, kHighButtonY[0], kArtLayer);
        page.PlayButtom = &WideButton(root, "btnPlay", DesignSpace::kWidth / 2, kHighButtonY[1], kArtLayer);
        // The lowest button, 72 high around 680, ends at 716, just inside the 720 units left of
        // the page on the most clipped screen.
        page.MenuButtom =
            &WideButton(root, "btnBackMenu", DesignSpace::kWidth / 2, kHighButtonY[2], kArtLayer);
        return page;
    });
    return prefab;
}

}  // namespace content
