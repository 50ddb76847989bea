#pragma once

#include <string>
#include <vector>

#include "pages/PageInterface.h"
#include "pages/WindowsBase.h"
#include "tests/support/DisplayWorld.h"

namespace pagestest {

// A window that records the completions it receives.
class RecordingWindow : public WindowsBase {
  public:
    void WindowsIn(const std::string& para) override { ins.push_back(para); }
    void WindowsOut(const std::string& Type) override { outs.push_back(Type); }
    std::vector<std::string> ins;
    std::vector<std::string> outs;
};

// A page that records the popups' close reasons before disposing them as the base does.
class ClosingPage : public PageInterface {
  public:
    void PopUpCloseHandle(const std::string& ButtonName) override {
        closed.push_back(ButtonName);
        PageInterface::PopUpCloseHandle(ButtonName);
    }
    std::vector<std::string> closed;
};

// A display world at 60 frames a second with a page at the screen's centre for windows to open on.
class WindowWorld : public coretest::DisplayWorld {
  public:
    WindowWorld() : DisplayWorld(1.0 / 60.0), page(Make<ClosingPage>("Page")) { page.OnInit(1); }

    void Run(float seconds) { world.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    int LogCount(const std::string& text) const { return world.log.Count(text); }

    ClosingPage& page;
};

}  // namespace pagestest
