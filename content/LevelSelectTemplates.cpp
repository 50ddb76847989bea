/*
 * Builds the level-select screen from prefabs whose builder lambdas run on Instantiate, so the
 * templates can be handed around before a node exists. Control runs downwards: the page creates
 * the swipe container, the container is given one template per screen page, and each screen page
 * places its levels through AddLevel, LevelPoint and MapPoint. Templates without arguments are
 * function-local statics made on first use and shared; those that depend on a level or page index
 * are returned by value and capture it. LevelConfig is the state read from outside, and the
 * current and unlocked levels are taken from it while a screen page is being built.
 */
#include "content/LevelSelectTemplates.h"

#include <charconv>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/Controls.h"
#include "content/DesignUnits.h"
#include "content/NumberTemplates.h"
#include "content/PageArt.h"
#include "content/SharedTemplates.h"
#include "core/display/MultipleView.h"
#include "core/display/SimpleButton.h"
#include "core/display/anim/AnimRotation.h"
#include "core/display/anim/AnimUpDown.h"
#include "engine/base/Log.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "pages/LevelPage.h"
#include "services/LevelConfig.h"

namespace content {
namespace {

using Norvane::Core::Display::MultipleView;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Display::Anim::AnimRotation;
using Norvane::Core::Display::Anim::AnimUpDown;

// The landscape design the map is laid out for, and the factors that carry it to the portrait one.
constexpr engine::Vec2 kMapCentre{400, 240};
// This is 240, 400 in design units, the point that the centre of the map is carried to.
constexpr engine::Vec2 kPageCentre{DesignSpace::kWidth / 2, DesignSpace::kHeight / 2};
// The factors are 0.6 across and about 1.667 down. A map step of 160 becomes 96 units between
// columns, which leaves 12 between thumbnails 84 wide, and about 267 units between rows.
constexpr float kAcross = DesignSpace::kWidth / 800;
constexpr float kDown = DesignSpace::kHeight / 480;

// The thumbnail art is 200 x 224 texels at two texels a design unit, drawn a little smaller so that
// four fit across with room between them.
constexpr float kThumbWidth = 84;
// The art is 100 x 112 design units at full size, so 84 and 94 both shrink it by about 0.84 and
// keep its proportions.
constexpr float kThumbHeight = 94;
constexpr float kStarSide = 24;
constexpr float kStarSpacing = 25;
constexpr float kStarsY = 27;
constexpr float kLockSide = 48;
constexpr float kStudSide = 12;
// Offsets on a thumbnail start at its centre with y growing downwards. Its top edge is at -47, so
// the stud lies just inside it, and the stars at 27 lie in the lower half.
constexpr float kStudY = -38;
constexpr float kNumberY = -8;
// The best time under the thumbnail: minutes, a colon of two dots, two places of seconds.
constexpr float kTimeY = 64;
// Used twice: it moves the seconds right of the row's centre, and it moves the colon's dots back
// by the same amount.
constexpr float kTimeGap = 6;
constexpr float kColonDot = 5;
constexpr float kColonHalfHeight = 4;
constexpr float kGlowSide = 190;
constexpr float kPanelWidth = 440;
constexpr float kPanelHeight = 540;
constexpr float kArrowSide = 76;
constexpr float kDotSide = 18;
constexpr float kDotSpacing = 26;
// The page dots sit along the panel's bottom edge, inside it.
constexpr float kDotsY = kPanelHeight / 2 - 22;
constexpr float kTitleY = 70;
constexpr float kTitleScale = 1.6f;

// Back to front in the UI layer: the glow, the thumbnails and the arrows, then what is drawn on them.
constexpr int kGlowOrder = 0;
constexpr int kThumbOrder = 1;
constexpr int kMarkOrder = 2;
constexpr int kDigitOrder = 3;
// The arrow art is divided into this many equal frames across, and the button's material is scaled
// to cover one of them.
constexpr int kButtonFrames = 3;

// A child node at a design offset from its parent's origin, drawing a region of the ui atlas.
engine::Node& Piece(engine::Node& parent, const char* name, const char* region, engine::Vec2 size, float x,
                    float y, int order) {
    engine::Node& node = parent.scene().CreateNode(name, &parent);
    // The offset is given in plain design units and converted here, while size must already have
    // gone through DesignSize.
    node.setLocalPosition(DesignOffset(x, y));
    Controls::AddPicture(node, "ui", region, size, DesignSpace::kUiLayer, order);
    return node;
}

// Two pictures of which one shows: view 0 the first region, view 1 the second.
MultipleView& TwoViews(engine::Node& parent, const char* name, const char* view0, const char* view1,
                       engine::Vec2 size, float x, float y, int order) {
    engine::Node& node = parent.scene().CreateNode(name, &parent);
    node.setLocalPosition(DesignOffset(x, y));
    auto& views = node.AddComponent<MultipleView>();
    // The order in Objects is the view number, so swapping the two would show the wrong picture
    // for every index. The list is filled before init, which selects from it.
    views.Objects = {&Piece(node, view0, view0, size, 0, 0, order),
                     &Piece(node, view1, view1, size, 0, 0, order)};
    views.init(0);
    return views;
}

// Instantiates a number display under parent and moves it to a design offset. The style is taken
// by value, so setting its layer and order here leaves the caller's copy alone.
GameScoreScript& Figure(engine::Node& parent, const char* name, NumberTemplates::Style style, float x,
                        float y) {
    style.SortName = DesignSpace::kUiLayer;
    style.SortId = kDigitOrder;
    // The template is a temporary that lasts for this statement; the component returned belongs to
    // a node of the scene, so the reference stays good afterwards.
    GameScoreScript& figure = NumberTemplates::display(name, style, NumberTemplates::SaleTweenNum_link())
                                  .Instantiate(parent.scene(), &parent);
    figure.node().setLocalPosition(DesignOffset(x, y));
    return figure;
}

// The best time: minutes ending left of the colon, the colon (it comes and goes with the seconds) and
// the seconds, always two places, right of it.
void BestTime(engine::Node& thumb, LevelSelectThume& thumbnail) {
    engine::Node& row = thumb.scene().CreateNode("ScoreBG", &thumb);
    row.setLocalPosition(DesignOffset(0, kTimeY));
    thumbnail.ScoreBG = &row;
    NumberTemplates::Style minutes("BlankNum", 2, 0.14f, 0.5f);
    minutes.align = "right";
    thumbnail.MinNum = &Figure(row, "MinNum", minutes, -kTimeGap, 0);
    NumberTemplates::Style seconds("BlankNum", 2, 0.14f, 0.5f);
    seconds.align = "left";
    seconds.showAll = true;
    GameScoreScript& secondsShown = Figure(row, "SecNum", seconds, kTimeGap, 0);
    for (const float dotY : {-kColonHalfHeight, kColonHalfHeight}) {
        // The dots are children of the seconds' node, which is at +6 in the row, so an x of -6
        // brings them back to the row's centre, 4 units above and below it. Being children, they
        // are hidden and shown together with the seconds.
        Piece(secondsShown.node(), "colon", "lsDotOn", DesignSize(kColonDot, kColonDot), -kTimeGap, dotY,
              kDigitOrder);
    }
    thumbnail.SecNum = &secondsShown;
    // Both figures start hidden, so a thumbnail shows no time until their nodes are activated.
    thumbnail.MinNum->node().SetActive(false);
    secondsShown.node().SetActive(false);
}

// The glow, the thumbnail and the lock of one level on a screen page.
void AddLevel(engine::Node& page, int level) {
    const std::optional<engine::Vec2> at = LevelSelectTemplates::LevelPoint(level);
    // A level without a usable place is logged and skipped, and the other levels of the page are
    // still built.
    if (!at) {
        engine::Log::Warning("level map has no place for level " + std::to_string(level));
        return;
    }
    // Level points are measured from the design's origin but the page's node stands at the
    // design's centre, so the centre is subtracted before converting.
    const engine::Vec3 offset = DesignOffset(at->x - kPageCentre.x, at->y - kPageCentre.y);
    // The glow is a sibling of the thumbnail at the same offset, not its child; its lower sorting
    // order keeps it behind.
    if (level == LevelConfig::current_level) {
        LevelSelectTemplates::LevelIcon_link()
            .Instantiate(page.scene(), &page)
            .node()
            .setLocalPosition(offset);
    }
    // With unlock_level at 5 this holds for level 6 alone. Levels 7 and up get the plain lock.
    const bool firstLocked = level == LevelConfig::unlock_level + 1;
    LevelSelectTemplates::LevelSelectThume_link(level, firstLocked)
        .Instantiate(page.scene(), &page)
        .node()
        .setLocalPosition(offset);
}

// Makes an arrow button with a collider as large as one drawn frame. It is left at the parent's
// origin, and the caller positions it.
SimpleButton& Arrow(engine::Node& page, const char* name, const char* region) {
    engine::Node& node = page.scene().CreateNode(name, &page);
    const engine::Vec2 frame = DesignSize(kArrowSide, kArrowSide);
    auto& sprite = Controls::AddPicture(node, "ui", region, frame, DesignSpace::kUiLayer, kThumbOrder);
    // The sprite needs a material of its own before the texture scale can be set, since back() on
    // an empty list is invalid. A scale of 1/3 across shows a single frame.
    sprite.materials().emplace_back();
    sprite.materials().back().setMainTextureScale({1.0f / kButtonFrames, 1});
    node.AddComponent<engine::BoxCollider>(frame);
    return node.AddComponent<SimpleButton>();
}

}  // namespace

// Splits the text at the first bar and scales the distance from the map's centre on each axis. For
// "156|160", x is 240 + (156 - 400) * 0.6 = 93.6 and y is 400 + (160 - 240) * 1.667, about 266.7.
std::optional<engine::Vec2> LevelSelectTemplates::MapPoint(const std::string& position) {
    const std::size_t bar = position.find('|');
    if (bar == std::string::npos) {
        return std::nullopt;
    }
    const auto number = [](std::string_view text) -> std::optional<float> {
        float value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up its whole piece: an empty piece, a leading or trailing space, or
        // a second bar as in "1|2|3" makes the position invalid.
        return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
    };
    const std::string_view text(position);
    const auto x = number(text.substr(0, bar));
    const auto y = number(text.substr(bar + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return engine::Vec2{kPageCentre.x + (*x - kMapCentre.x) * kAcross,
                        kPageCentre.y + (*y - kMapCentre.y) * kDown};
}

std::optional<engine::Vec2> LevelSelectTemplates::LevelPoint(int level) {
    const std::vector<std::vector<std::string>>& map = LevelConfig::map;
    // Rejecting levels below 1 keeps the unsigned index from wrapping round, and rejecting an
    // empty map keeps the modulo below from dividing by zero.
    if (level < 1 || map.empty()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(level - 1);
    // Level 10 has index 9, which gives page 1, place 1. If the map has one page, the modulo turns
    // that into page 0, and level 10 takes the same point as level 2.
    const std::vector<std::string>& page = map[(index / kLevelsPerPage) % map.size()];
    const std::size_t place = index % kLevelsPerPage;
    // A map page may list fewer than eight places, so the place is checked before it is used as an
    // index.
    return place < page.size() ? MapPoint(page[place]) : std::nullopt;
}

// Returned by value because each level needs its own captured number. The builder fills the
// component's pointers with the pieces it creates; the stars, the time and the lock start hidden.
engine::Prefab<LevelSelectThume> LevelSelectTemplates::LevelSelectThume_link(int levelId, bool bobbingLock) {
    return engine::Prefab<LevelSelectThume>(
        "LevelSelectThume", [levelId, bobbingLock](engine::Node& root) -> LevelSelectThume& {
            auto& thumbnail = root.AddComponent<LevelSelectThume>();
            thumbnail.levelId = levelId;
            const engine::Vec2 size = DesignSize(kThumbWidth, kThumbHeight);
            // The collider covers the thumbnail picture only. The best time, 64 units below the
            // centre, lies outside its lower edge at 47.
            root.AddComponent<engine::BoxCollider>(size);
            thumbnail.BackGrooud_Obj =
                &TwoViews(root, "BackGrooud_Obj", "lsThumbLocked", "lsThumb", size, 0, 0, kThumbOrder);
            thumbnail.levelNum =
                &Figure(root, "levelNum", NumberTemplates::Style("GemNum", 3, 0.22f, 0.7f), 0, kNumberY);
            thumbnail.DotObj =
                &Piece(root, "DotObj", "lsDotOn", DesignSize(kStudSide, kStudSide), 0, kStudY, kMarkOrder);
            MultipleView* stars[3] = {};
            for (int place = 0; place < 3; ++place) {
                // Places 0, 1 and 2 give x offsets of -25, 0 and 25, so the middle star is
                // centred.
                MultipleView& star =
                    TwoViews(root, "star", "lsStarOff", "lsStar", DesignSize(kStarSide, kStarSide),
                             kStarSpacing * static_cast<float>(place - 1), kStarsY, kMarkOrder);
                star.node().SetActive(false);
                stars[place] = &star;
            }
            thumbnail.star1 = stars[0];
            thumbnail.star2 = stars[1];
            thumbnail.star3 = stars[2];
            BestTime(root, thumbnail);
            engine::Node* lock = nullptr;
            // Either kind of lock ends up as a plain node in slock, so it can be shown or hidden
            // without knowing which one was made.
            if (bobbingLock) {
                lock = &LevelLock_link().Instantiate(root.scene(), &root).node();
            } else {
                lock = &Piece(root, "slock", "lsLock", DesignSize(kLockSide, kLockSide), 0, 0, kMarkOrder);
            }
            lock->SetActive(false);
            thumbnail.slock = lock;
            return thumbnail;
        });
}

const engine::Prefab<LevelIcon>& LevelSelectTemplates::LevelIcon_link() {
    static const engine::Prefab<LevelIcon> prefab("LevelIcon", [](engine::Node& root) -> LevelIcon& {
        auto& icon = root.AddComponent<LevelIcon>();
        // The rotation sits on a child node, so it turns the glow and leaves the root, which
        // AddLevel positions, unturned.
        engine::Node& glow = root.scene().CreateNode("light", &root);
        Controls::AddPicture(glow, "effects", "glow", DesignSize(kGlowSide, kGlowSide), DesignSpace::kUiLayer,
                             kGlowOrder);
        icon.light = &glow.AddComponent<AnimRotation>();
        return icon;
    });
    return prefab;
}

const engine::Prefab<LevelLock>& LevelSelectTemplates::LevelLock_link() {
    static const engine::Prefab<LevelLock> prefab("slock", [](engine::Node& root) -> LevelLock& {
        auto& lock = root.AddComponent<LevelLock>();
        // The motion is applied to a child picture, so it works from the child's own position and
        // the lock's root stays centred on the thumbnail.
        engine::Node& picture =
            Piece(root, "MoveLock", "lsLock", DesignSize(kLockSide, kLockSide), 0, 0, kMarkOrder);
        lock.MoveLock = &picture.AddComponent<AnimUpDown>();
        return lock;
    });
    return prefab;
}

engine::Prefab<SwipeOne> LevelSelectTemplates::SwipeOne_link(int index, int count) {
    return engine::Prefab<SwipeOne>("SwipeOne", [index, count](engine::Node& root) -> SwipeOne& {
        auto& page = root.AddComponent<SwipeOne>();
        engine::Node& panel = root.scene().CreateNode("lsPageBg", &root);
        Controls::AddPicture(panel, "panels", "lsPageBg", DesignSize(kPanelWidth, kPanelHeight),
                             DesignSpace::kGroundLayer, 0);
        for (int place = 1; place <= kLevelsPerPage; ++place) {
            // Levels count from 1 and pages from 0: page 1 holds levels 9 to 16.
            AddLevel(root, index * kLevelsPerPage + place);
        }
        // Centres the row of dots for any count. Three dots start at -26 * 2 / 2 = -26 and stand
        // at -26, 0 and 26; a single dot stands at 0.
        const float firstDotX = -kDotSpacing * static_cast<float>(count - 1) / 2;
        for (int dot = 0; dot < count; ++dot) {
            Piece(root, "pageDot", dot == index ? "lsDotOn" : "lsDot", DesignSize(kDotSide, kDotSide),
                  firstDotX + kDotSpacing * static_cast<float>(dot), kDotsY, kThumbOrder);
        }
        return page;
    });
}

const engine::Prefab<SwipePages>& LevelSelectTemplates::SwipePages_link() {
    static const engine::Prefab<SwipePages> prefab("SwipePages", [](engine::Node& root) -> SwipePages& {
        auto& swipe = root.AddComponent<SwipePages>();
        swipe.empty_link = SharedTemplates::emptyObject();
        for (int index = 0; index < kPages; ++index) {
            // The container receives templates here, not built pages. Three pages of eight cover
            // levels 1 to 24.
            swipe.pagesLink.push_back(SwipeOne_link(index, kPages));
        }
        return swipe;
    });
    return prefab;
}

const engine::Prefab<PageInterface>& LevelSelectTemplates::levelPage() {
    static const engine::Prefab<PageInterface> prefab("LevelPage", [](engine::Node& root) -> PageInterface& {
        auto& page = root.AddComponent<LevelPage>();
        page.PageName = "LevelPage";
        engine::Node& backdrop = root.scene().CreateNode("Background", &root);
        // The page's root is at the design's origin, not its centre, so centred pieces are moved
        // by half the design's size.
        backdrop.setLocalPosition(DesignOffset(kPageCentre.x, kPageCentre.y));
        PageArt::AddBackground(backdrop, "bgMenu");
        PageArt::AddCaption(page, SharedTemplates::imageText().Instantiate(root.scene(), &root),
                            "SELECT LEVEL", kPageCentre.x, kTitleY, kTitleScale);
        SwipePages& swipe = SwipePages_link().Instantiate(root.scene(), &root);
        page.addChild(&swipe);
        swipe.SetFlashPostion(kPageCentre.x, kPageCentre.y);
        // Each entry carries the address of the swipe's own pointer, so one loop can both build an
        // arrow and store it in flipPrev or flipNext.
        for (const auto& [arrow, name, region, at] :
             {std::tuple{&swipe.flipPrev, "flipPrev", "btnArrowLeft", kPrevArrow},
              std::tuple{&swipe.flipNext, "flipNext", "btnArrowRight", kNextArrow}}) {
            SimpleButton& button = Arrow(root, name, region);
            // The arrows are children of the page rather than of the swipe container, which merely
            // points to them.
            page.addChild(&button);
            button.SetFlashPostion(at.x, at.y);
            *arrow = &button;
        }
        return page;
    });
    return prefab;
}

}  // namespace content
