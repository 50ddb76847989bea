#include "content/WindowTemplates.h"

#include <span>
#include <string>

#include "content/SharedTemplates.h"
#include "content/WindowArt.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "pages/winButtomButton.h"
#include "pages/winImageload.h"
#include "pages/wincenterbutton.h"
#include "pages/wintop.h"
#include "pages/wintopMess.h"

namespace content {
namespace {

using Norvane::Core::Display::DisplayObject;
using Norvane::Core::Display::DisplayObjectContainer;
using Norvane::Core::Display::SimpleButton;
using Norvane::Core::Window::Tip;

constexpr const char* kPanels = "panels";
constexpr float kPopupWidth = 220;
// Back to front inside a popup: the row's frame, its button, the caption on top.
constexpr int kFrameOrder = 10;
constexpr int kButtonOrder = 11;
constexpr int kCaptionOrder = 12;
// The toast's pieces lie under its text.
constexpr int kToastPieceOrder = -1;
constexpr float kToastHeight = 56;
constexpr float kCaptionWidth = 200;
constexpr float kCaptionHeight = 28;
constexpr float kButtonWidth = 120;
constexpr float kButtonHeight = 28;
constexpr float kImageSide = 64;
// The closed bottom of the last row reaches below the row, so its rounded rim clears the button.
constexpr float kBottomRimDepth = 12;
constexpr int kSpinnerFrames = 8;
// How far inside a row slice's top and bottom edges its art is sampled, design units.
constexpr float kSampleInset = 0.5f;
constexpr float kSpinnerSide = 64;

// A row's frame slice: its top-left corner on the row's origin, its height the row's or more.
void AddFrame(engine::Node& row, const char* region, float height) {
    // Each slice reaches into the row below, so that no seam lets the page show through.
    engine::SpriteRenderer& slice = WindowArt::AddSprite(
        row, kPanels, region, DesignSize(kPopupWidth, height + kSeamOverlap), kFrameOrder, {0, 1});
    // Filtered right at its top or bottom edge, a slice mixes in the clear padding around its region
    // in the atlas, a grey line where two rows meet: it samples its art from half a unit inside.
    const float inset = kSampleInset / (height + kSeamOverlap);
    engine::Material& art = slice.materials().emplace_back();
    art.setMainTextureOffset({0, inset});
    art.setMainTextureScale({1, 1 - 2 * inset});
}

PopupRow::ArtList Captions(std::span<const char* const> regions) {
    PopupRow::ArtList list;
    for (const char* region : regions) {
        list.emplace_back(region, [region](engine::Node& root) -> engine::Node& {
            WindowArt::AddSprite(root, kPanels, region, DesignSize(kCaptionWidth, kCaptionHeight),
                                 kCaptionOrder);
            return root;
        });
    }
    return list;
}

template <class Row>
engine::Prefab<Row> CaptionRow(const char* name, const char* frame, float frameHeight,
                               std::span<const char* const> captions, PopupRow::ArtList Row::*list) {
    return engine::Prefab<Row>(name, [=](engine::Node& root) -> Row& {
        auto& row = root.AddComponent<Row>();
        AddFrame(root, frame, frameHeight);
        row.*list = Captions(captions);
        return row;
    });
}

// The pressable bar sits where the row centres its caption.
template <class Row>
engine::Prefab<Row> ButtonRow(const char* name, const char* frame, float frameHeight,
                              std::span<const char* const> captions) {
    return engine::Prefab<Row>(name, [=](engine::Node& root) -> Row& {
        auto& row = root.AddComponent<Row>();
        AddFrame(root, frame, frameHeight);
        engine::Node& bar = root.scene().CreateNode("ButtonBG", &root);
        bar.setLocalPosition({PopupRow::kArtOffsetX, -static_cast<float>(Row::kHeight) / 200, 0});
        WindowArt::AddSprite(bar, kPanels, "popButton", DesignSize(kButtonWidth, kButtonHeight),
                             kButtonOrder);
        bar.AddComponent<engine::BoxCollider>(DesignSize(kButtonWidth, kButtonHeight));
        row.ButtonBG = &bar.AddComponent<SimpleButton>();
        row.title = Captions(captions);
        return row;
    });
}

engine::Prefab<winImageload> ImageRow() {
    return engine::Prefab<winImageload>("winImageload", [](engine::Node& root) -> winImageload& {
        auto& row = root.AddComponent<winImageload>();
        AddFrame(root, "popRowMiddle", winImageload::kHeight);
        engine::Node& images = root.scene().CreateNode("Images", &root);
        images.setLocalPosition({PopupRow::kArtOffsetX, -static_cast<float>(winImageload::kHeight) / 200, 0});
        images.AddComponent<engine::SpriteRenderer>(std::string(), std::string(),
                                                    DesignSize(kImageSide, kImageSide));
        images.SetActive(false);
        row.Images = &images;
        return row;
    });
}

DisplayObject& ToastPiece(engine::Node& tip, const char* name, const char* region, float width) {
    auto& piece = WindowArt::AddPiece<DisplayObject>(tip, name);
    WindowArt::AddSprite(piece.node(), kPanels, region, DesignSize(width, kToastHeight), kToastPieceOrder);
    return piece;
}

// Where a message box's pieces lie: its panel's art and size, and the heights of the title, the
// message and the OK button, from the centre.
struct MessageBoxLayout {
    const char* panel;
    float width;
    float height;
    float titleY;
    float messageY;
    float okY;
};

void LayOutMessageBox(MessageBox& box, const MessageBoxLayout& layout) {
    engine::Node& root = box.node();
    engine::Node& panel = root.scene().CreateNode("Background", &root);
    WindowArt::AddSprite(panel, kPanels, layout.panel, DesignSize(layout.width, layout.height), kFrameOrder);
    box.TitleTxt = &WindowArt::AddPiece<DisplayObjectContainer>(root, "TitleTxt");
    box.TitleTxt->node().setLocalPosition(DesignOffset(0, layout.titleY));
    box.MessageTxt = &WindowArt::AddPiece<DisplayObjectContainer>(root, "MessageTxt");
    box.MessageTxt->node().setLocalPosition(DesignOffset(0, layout.messageY));
    engine::Node& ok = root.scene().CreateNode("Ok", &root);
    ok.setLocalPosition(DesignOffset(0, layout.okY));
    auto& art = WindowArt::AddSprite(ok, "ui", "btnResume", DesignSize(150, 50), kButtonOrder);
    art.materials().emplace_back();
    art.materials().back().setMainTextureScale({1.0f / 3, 1});
    ok.AddComponent<engine::BoxCollider>(DesignSize(150, 50));
    box.Ok = &ok.AddComponent<SimpleButton>();
    box.OkTxt = &WindowArt::AddPiece<DisplayObjectContainer>(ok, "OkTxt");
}

}  // namespace

const engine::Prefab<Tip>& WindowTemplates::Tip_link() {
    static const engine::Prefab<Tip> prefab("Tip", [](engine::Node& root) -> Tip& {
        auto& tip = root.AddComponent<Tip>();
        tip.Text = &WindowArt::AddPiece<DisplayObjectContainer>(root, "Text");
        tip.leftObj = &ToastPiece(root, "left", "toastLeft", tip.left_width);
        tip.centerObj = &ToastPiece(root, "center", "toastMiddle", tip.center_width);
        tip.rightObj = &ToastPiece(root, "right", "toastRight", tip.right_width);
        tip.Font_link = SharedTemplates::imageText();
        return tip;
    });
    return prefab;
}

const engine::Prefab<Popup>& WindowTemplates::PopAd_link() {
    static const engine::Prefab<Popup> prefab("PopAd", [](engine::Node& root) -> Popup& {
        auto& popup = root.AddComponent<Popup>();
        popup.wintop_link =
            CaptionRow<wintop>("wintop", "popRowTop", wintop::kHeight, kTitles, &wintop::title);
        popup.wintopMess_link = CaptionRow<wintopMess>("wintopMess", "popRowMiddle", wintopMess::kHeight,
                                                       kMessages, &wintopMess::message);
        popup.wincenterbutton_link = ButtonRow<wincenterbutton>("wincenterbutton", "popRowMiddle",
                                                                wincenterbutton::kHeight, kCenterCaptions);
        popup.winButtomButton_link = ButtonRow<winButtomButton>(
            "winButtomButton", "popRowBottom", winButtomButton::kHeight + kBottomRimDepth, kBottomCaptions);
        popup.winImageload_link = ImageRow();
        return popup;
    });
    return prefab;
}

const engine::Prefab<LoadView>& WindowTemplates::LoadView_link() {
    static const engine::Prefab<LoadView> prefab("LoadView", [](engine::Node& root) -> LoadView& {
        auto& view = root.AddComponent<LoadView>();
        engine::Node& spinner = root.scene().CreateNode("Load_mc", &root);
        auto& sprite = WindowArt::AddSprite(spinner, "effects", "spinner",
                                            DesignSize(kSpinnerSide, kSpinnerSide), kCaptionOrder);
        // The first frame of the strip: the turning is done by rotating the node.
        sprite.materials().emplace_back();
        sprite.materials().back().setMainTextureScale({1.0f / kSpinnerFrames, 1});
        view.Load_mc = &spinner;
        view.Font_link = SharedTemplates::imageText();
        return view;
    });
    return prefab;
}

const engine::Prefab<MessageBox>& WindowTemplates::MessageBox_link() {
    static const engine::Prefab<MessageBox> prefab("MessageBox", [](engine::Node& root) -> MessageBox& {
        auto& box = root.AddComponent<MessageBox>();
        LayOutMessageBox(box, {"popupBg", 360, 250, -80, -30, 80});
        return box;
    });
    return prefab;
}

const engine::Prefab<LeaderboardWin>& WindowTemplates::LeaderboardWin_link() {
    static const engine::Prefab<LeaderboardWin> prefab(
        "LeaderboardWin", [](engine::Node& root) -> LeaderboardWin& {
            auto& board = root.AddComponent<LeaderboardWin>();
            // The empty board's line stands where the first rows would.
            LayOutMessageBox(board, {"windowBg", 360, 490, -195, -100, 195});
            constexpr float kFirstRowY = -140;
            board.RowHeight = 30;
            board.RankTxt = &WindowArt::AddPiece<DisplayObjectContainer>(root, "RankTxt");
            board.RankTxt->node().setLocalPosition(DesignOffset(-110, kFirstRowY));
            board.ScoreTxt = &WindowArt::AddPiece<DisplayObjectContainer>(root, "ScoreTxt");
            board.ScoreTxt->node().setLocalPosition(DesignOffset(10, kFirstRowY));
            board.DateTxt = &WindowArt::AddPiece<DisplayObjectContainer>(root, "DateTxt");
            board.DateTxt->node().setLocalPosition(DesignOffset(130, kFirstRowY));
            return board;
        });
    return prefab;
}

}  // namespace content
