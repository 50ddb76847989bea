/*
 * Turns a list of row descriptions into one centred window. Init makes the rows through AddRow,
 * which stacks them downwards along init_y, then CentreRows shifts the finished stack around the
 * origin and the base class opens the window. Button rows keep a reference to the popup and call
 * DoButtonHandle, whose name reaches the page through WindowsOut. ObjAry holds the rows that were
 * made, for centring, for the Escape key and for disposal.
 */
#include "pages/Popup.h"

#include <cmath>

#include "core/display/CoordinateSystem.h"
#include "engine/base/Log.h"
#include "engine/input/BoxCollider.h"
#include "engine/scene/Node.h"
#include "pages/PageInterface.h"
#include "pages/winButtomButton.h"
#include "pages/winImageload.h"
#include "pages/wincenterbutton.h"
#include "pages/wintop.h"
#include "pages/wintopMess.h"

using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::DisplayObject;

namespace {

// The clone is tied to the popup twice: its node hangs under the popup's node, and addChild puts
// it in the display list. Without a template nothing is made, and the type serves only the log
// text.
template <class Row>
Row* AddRowOf(Popup& popup, const engine::Prefab<Row>& link, int type) {
    if (!link.valid()) {
        engine::Log::Warning("popup has no template for a row of type " + std::to_string(type));
        return nullptr;
    }
    Row& row = link.Instantiate(popup.node().scene(), &popup.node());
    popup.addChild(&row);
    return &row;
}

// The whole visible screen: a touch on the popup never reaches what lies below it.
void CoverScreen(engine::Node& node) {
    const engine::Vec2 size{CoordinateSystem::Engine_Clip_Width, CoordinateSystem::Engine_Clip_Height};
    // An existing collider is resized, so a popup that already has one does not get a second.
    if (auto* collider = node.GetComponent<engine::BoxCollider>()) {
        collider->setSize(size);
    } else {
        node.AddComponent<engine::BoxCollider>(size);
    }
}

}  // namespace

DisplayObject* Popup::AddRow(const poppara& para) {
    auto options = engine::ParamMap::Make({{"title_id", para.title_id}});
    if (para.ButtonName) {
        options->Set("ButtonName", *para.ButtonName);
    }
    PopupRow* row = nullptr;
    float y = init_y;
    switch (para.type) {
        case poppara::kTitle:
            row = AddRowOf(*this, wintop_link, para.type);
            break;
        case poppara::kMessage:
            row = AddRowOf(*this, wintopMess_link, para.type);
            break;
        case poppara::kCenterButton:
        case poppara::kBottomButton: {
            // The two templates give unrelated pointer types to the conditional, so one branch is
            // cast to the shared base PopupButtonRow.
            PopupButtonRow* button =
                para.type == poppara::kCenterButton
                    ? static_cast<PopupButtonRow*>(AddRowOf(*this, wincenterbutton_link, para.type))
                    : AddRowOf(*this, winButtomButton_link, para.type);
            if (button != nullptr) {
                button->Popup_Root = this;
            }
            row = button;
            break;
        }
        case poppara::kImage: {
            winImageload* image = AddRowOf(*this, winImageload_link, para.type);
            if (image != nullptr) {
                image->Popup_Root = this;
                // A picture row starts with empty options: neither title_id nor ButtonName reaches
                // it.
                options = engine::ParamMap::Make();
            }
            // Only a picture is shifted by the parent's y. The shift stays out of init_y, so the
            // rows after it are not moved.
            y += parent() != nullptr ? parent()->y() : 0;
            row = image;
            break;
        }
        default:
            engine::Log::Warning("popup row of unknown type " + std::to_string(para.type));
            return nullptr;
    }
    // A row that could not be made leaves init_y alone, so the stack has no gap.
    if (row == nullptr) {
        return nullptr;
    }
    // The position is set before init, because init places a button row's art from the position of
    // the node. Starting at 0, rows of 60 and 40 land at 0 and 60 and leave init_y at 100.
    row->setY(y);
    init_y += static_cast<float>(row->rowHeight);
    row->init(options);
    return row;
}

void Popup::CentreRows() {
    // Half the height is rounded up: a stack of 105 moves by 53. The default width of 220 moves
    // each row 110 to the left.
    const float up = std::ceil(init_y * 0.5f);
    const float left = static_cast<float>(window_width) / 2;
    for (const engine::Ref<DisplayObject>& held : ObjAry) {
        if (DisplayObject* row = held.get()) {
            row->setX(row->x() - left);
            row->setY(row->y() - up);
        }
    }
}

void Popup::Init(const std::vector<poppara>& popAry) {
    CoverScreen(node());
    ObjAry.clear();
    for (const poppara& para : popAry) {
        if (DisplayObject* row = AddRow(para)) {
            ObjAry.emplace_back(row);
        }
    }
    CentreRows();
    // The easing is chosen before the window starts to move; DoButtonHandle switches to the
    // matching one before it closes.
    setEasetype(EaseType::easeOutBack);
    WindowsBase::Init(0, nullptr);
}

void Popup::DoButtonHandle(const std::string& Name) {
    setEasetype(EaseType::easeInBack);
    HideWindow(Name);
}

bool Popup::OnKey(engine::Key key) {
    if (key != engine::Key::Escape) {
        return false;
    }
    // Searching from the end finds the last bottom button, and its answer is final even when the
    // press is refused. A popup with only centre buttons leaves Escape unhandled.
    for (auto held = ObjAry.rbegin(); held != ObjAry.rend(); ++held) {
        if (auto* bottom = dynamic_cast<winButtomButton*>(held->get())) {
            return PressButton(bottom->ButtonBG.get());
        }
    }
    return false;
}

void Popup::WindowsOut(const std::string& Type) {
    auto* page = dynamic_cast<PageInterface*>(root());
    if (page == nullptr) {
        engine::Log::Warning("popup closed with " + Type + " on no page");
        return;
    }
    page->PopUpCloseHandle(Type);
}

void Popup::Dispose() {
    // The rows are disposed from a copy after ObjAry is emptied, so nothing that runs during their
    // disposal finds them in the list, and a second call has no rows left to dispose.
    const auto rows = ObjAry;
    ObjAry.clear();
    for (const engine::Ref<DisplayObject>& held : rows) {
        if (DisplayObject* row = held.get()) {
            row->Dispose();
        }
    }
    WindowsBase::Dispose();
}
