#pragma once

#include <string>
#include <vector>

#include "core/display/DisplayObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "pages/WindowsBase.h"
#include "pages/poppara.h"

class wintop;
class wintopMess;
class wincenterbutton;
class winButtomButton;
class winImageload;

// A window assembled from rows (title, message, buttons, a cached picture), stacked top to bottom and
// centred on the window's origin. A button press closes it and hands the button's name to the page.
class Popup : public WindowsBase {
  public:
    Popup() = default;

    // Editor data: the row templates.
    engine::Prefab<wintop> wintop_link;
    engine::Prefab<wintopMess> wintopMess_link;
    engine::Prefab<wincenterbutton> wincenterbutton_link;
    engine::Prefab<winButtomButton> winButtomButton_link;
    engine::Prefab<winImageload> winImageload_link;

    int window_width = 220;
    int window_height = 0;
    float init_x = 0;
    // The running y of the next row while the popup is built, then the height of the whole stack.
    float init_y = 0;
    // The rows, in order.
    std::vector<engine::Ref<Norvane::Core::Display::DisplayObject>> ObjAry;

    // Builds the rows and opens the popup with a random id and the default scale-in.
    void Init(const std::vector<poppara>& popAry);
    // A button row was pressed: close, reporting its name.
    void DoButtonHandle(const std::string& Name);
    // Hands the reason to the root page, which decides and disposes the popup.
    void WindowsOut(const std::string& Type) override;
    // Escape stands for the last bottom button, the popup's way out.
    bool OnKey(engine::Key key) override;
    void Dispose() override;

  private:
    // The new row for one description, added as a child and placed at the running y; null for an
    // unknown kind.
    Norvane::Core::Display::DisplayObject* AddRow(const poppara& para);
    void CentreRows();
};
