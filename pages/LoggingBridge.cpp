#include "pages/LoggingBridge.h"

#include "core/display/ScreenAdaptation.h"
#include "engine/base/Log.h"
#include "pages/PageInterface.h"

void LoggingBridge::ShowWindows(const std::string& title, const std::string& content) {
    // The page shown last: a page asks for a message box as it is shown, before the page manager
    // that shows it may be in place.
    auto* page = dynamic_cast<PageInterface*>(Norvane::Core::Display::ScreenAdaptation::curPage.get());
    if (page == nullptr) {
        Drop("ShowWindows");
        return;
    }
    engine::Log::Info("bridge: ShowWindows \"" + title + "\" drawn on " + page->PageName);
    page->ShowMessageBox(title, content);
}

std::string LoggingBridge::DropLine(std::string_view operation) {
    return "bridge: " + std::string(operation) + " dropped, no platform bridge";
}

void LoggingBridge::Drop(std::string_view operation) {
    engine::Log::Info(DropLine(operation));
}
