/*
 * Passes strings from C++ to JavaScript through EM_JS functions, whose 1 or 0 becomes a bool.
 */
#include "engine/web/BrowserPage.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, TwinPawsOpenInNewTab, (const char* url), {
    try {
        // With noopener the call returns null even on success, so only a thrown error counts as
        // failure.
        window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
        return 1;
    } catch (error) {
        err("the browser did not open the page: " + error);
        return 0;
    }
});

// The write settles later; 1 means only that it was started.
EM_JS(int, TwinPawsCopyText, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
        return 0;
    }
    navigator.clipboard.writeText(UTF8ToString(text)).catch((error) => err("the clipboard refused the text: " + error));
    return 1;
});
// clang-format on

namespace engine {

bool BrowserPage::OpenInNewTab(const std::string& url) {
    return TwinPawsOpenInNewTab(url.c_str()) != 0;
}

bool BrowserPage::CopyText(const std::string& text) {
    return TwinPawsCopyText(text.c_str()) != 0;
}

}  // namespace engine
