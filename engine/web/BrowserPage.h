#pragma once

#include <string>

namespace engine {

// What the page around the game reaches of the browser: a new tab, the clipboard.
class BrowserPage {
  public:
    // Opens the address in a new tab that cannot reach back into the game's page; false when the
    // browser refused it at once. The caller checks the address.
    static bool OpenInNewTab(const std::string& url);
    // Hands the text to the browser's clipboard, which writes it in the background (a refusal then
    // comes as a console line); false where the page has no clipboard (an insecure origin).
    static bool CopyText(const std::string& text);
};

}  // namespace engine
