/*
 * Carries out on the desktop the named events the game would send to a phone. onEvent finds the
 * event's handler in a table and runs it later with a copy of the argument. Handlers then act on
 * the page being shown, open a web page through the backend, copy text, or read and write the kept
 * scores and level strings. Those that owe the game a reply send it as a message to the answer
 * node. A request that can't be carried out is logged, shown as a toast, or both, and then
 * dropped.
 */
#include "pages/DesktopChannel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <utility>

#include "core/display/ScreenAdaptation.h"
#include "engine/base/Calendar.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Backend.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "pages/DesktopPageSettings.h"
#include "pages/LocalLeaderboard.h"
#include "pages/PageInterface.h"
#include "services/GameData.h"
#include "services/LevelString.h"
#include "services/PhoneInterface.h"
#include "services/publicMethods.h"

namespace {

constexpr std::size_t kLoggedTextLength = 60;

// A text from the phone side as a log line shows it.
std::string Printable(std::string_view text) {
    return engine::Printable(text, kLoggedTextLength);
}

// Compared by range, not with isalnum, so the answer does not depend on the locale and bytes from
// 0x80 up never count as letters.
bool AsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool PlainAppId(std::string_view id) {
    return !id.empty() && id.size() <= DesktopChannel::kMaxAppIdLength &&
           std::all_of(id.begin(), id.end(),
                       [](char c) { return AsciiLetterOrDigit(c) || c == '.' || c == '_'; });
}

// Percent-escapes every byte but the unreserved ones of an address.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (AsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            // Room for the percent sign, two hex digits and the closing NUL. The cast to unsigned
            // char keeps a byte such as 0xE9 at "%E9"; a negative char would be widened to a
            // longer hex number and cut off.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            escaped += code;
        }
    }
    return escaped;
}

// The event's name as the bridge may spell it: the score submission carries a trailing NUL.
std::string_view EventName(std::string_view name) {
    while (!name.empty() && name.back() == '\0') {
        name.remove_suffix(1);
    }
    return name;
}

}  // namespace

// The values are matched by position, so their order decides which page each build setting
// becomes.
DesktopChannel::Pages DesktopChannel::Pages::FromBuild() {
    return {TWINPAWS_STORE_PAGE, TWINPAWS_MORE_GAMES_PAGE, TWINPAWS_FEEDBACK_PAGE, TWINPAWS_FACEBOOK_PAGE,
            TWINPAWS_TWITTER_PAGE};
}

DesktopChannel::DesktopChannel(engine::Backend& backend, engine::Prefab<LeaderboardWin> leaderboardWin,
                               Pages pages)
    : backend_(backend), leaderboardWin_(std::move(leaderboardWin)), pages_(std::move(pages)) {}

void DesktopChannel::onEvent(const std::string& name, const std::string& argument) {
    static const std::pair<std::string_view, Handler> kHandlers[] = {
        {"ShowWindows", &DesktopChannel::ShowWindows},
        {"TostMessage", &DesktopChannel::TostMessage},
        {"OpenGooglePlay", &DesktopChannel::OpenGooglePlay},
        {"MoreGame", &DesktopChannel::MoreGame},
        {"FeedBack", &DesktopChannel::FeedBack},
        {"FaceBook", &DesktopChannel::FaceBook},
        {"Twitter", &DesktopChannel::Twitter},
        {"Share", &DesktopChannel::Share},
        {"GetNetWork", &DesktopChannel::GetNetWork},
        {"ShowLeaderBoard", &DesktopChannel::ShowLeaderBoard},
        {"SubmitScoreAuto", &DesktopChannel::SubmitScoreAuto},
        {"RequestGameData", &DesktopChannel::RequestGameData},
        {"SaveScoreString", &DesktopChannel::SaveScoreString},
        {"SaveStarString", &DesktopChannel::SaveStarString},
    };
    static constexpr std::array<std::string_view, 3> kAdvertisements{"Interstitial", "HideAds", "ShowAds"};
    // Only the lookup uses this view into `name`. Event names are compared exactly, including
    // case, once trailing NULs are gone.
    const std::string_view event = EventName(name);
    const auto* found = std::find_if(std::begin(kHandlers), std::end(kHandlers),
                                     [event](const auto& entry) { return entry.first == event; });
    if (found != std::end(kHandlers)) {
        // The handler runs after this call has returned its references, so the lambda owns a copy
        // of the argument; the handler pointer is copied as well because `found` is local.
        Later([this, handler = found->second, argument] { (this->*handler)(argument); });
    } else if (std::find(kAdvertisements.begin(), kAdvertisements.end(), event) != kAdvertisements.end()) {
        engine::Log::Info("DesktopChannel: " + std::string(event) +
                          " skipped, no advertisements on the desktop");
    } else {
        engine::Log::Info("DesktopChannel: unknown event \"" + Printable(name) + "\" skipped");
    }
}

// The condition holds from the start, so the handler is put off only by WaitUntil's own timing.
void DesktopChannel::Later(std::function<void()> then) {
    WaitUntil([] { return true; }, std::move(then));
}

// The node is looked up afresh for each answer, so no pointer to it is kept between calls. Without
// the node the answer is lost with a warning and is not tried again.
void DesktopChannel::Answer(const std::string& name, const std::string& argument) {
    engine::Node* bridge = scene().Find(kAnswerNode);
    if (bridge == nullptr) {
        engine::Log::Warning("DesktopChannel: no node \"" + std::string(kAnswerNode) + "\"; " + name +
                             " not delivered");
        return;
    }
    bridge->SendMessage(name, engine::Variant(argument));
}

// Null both when there is no current page and when the current one is not a PageInterface, so
// callers need just one check. `forEvent` serves only the log line.
PageInterface* DesktopChannel::CurrentPage(std::string_view forEvent) const {
    auto* page = dynamic_cast<PageInterface*>(Norvane::Core::Display::ScreenAdaptation::curPage.get());
    if (page == nullptr) {
        engine::Log::Info("DesktopChannel: no page is shown; " + std::string(forEvent) + " skipped");
    }
    return page;
}

void DesktopChannel::Toast(const std::string& text) {
    if (PageInterface* page = CurrentPage("the toast \"" + Printable(text) + "\"")) {
        engine::Log::Info("DesktopChannel: toast \"" + Printable(text) + "\" on " + page->PageName);
        page->ShowTip(kToastFont, text);
    }
}

bool DesktopChannel::IsWebAddress(std::string_view url) {
    std::size_t hostAt = 0;
    if (engine::ToLower(url.substr(0, 7)) == "http://") {
        hostAt = 7;
    } else if (engine::ToLower(url.substr(0, 8)) == "https://") {
        hostAt = 8;
    } else {
        return false;
    }
    constexpr std::string_view kRefused = "\"<>\\^`{|}";
    const bool plain = std::all_of(url.begin(), url.end(), [kRefused](char c) {
        // Leaves printable ASCII without the space. Without the cast, bytes from 0x80 up could be
        // negative and the range test would depend on the platform's char.
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f && kRefused.find(c) == std::string_view::npos;
    });
    return plain && hostAt < url.size() && url[hostAt] != '/' && url[hostAt] != '?' && url[hostAt] != '#';
}

// Puts the id in place of the first placeholder and returns an empty string for a refusal. An id
// that passes the check comes out of Escaped unchanged, since letters, digits, dots and
// underscores are all left alone.
std::string DesktopChannel::StorePage(std::string_view pattern, std::string_view appId) {
    if (!PlainAppId(appId)) {
        engine::Log::Warning("DesktopChannel: \"" + Printable(appId) + "\" is not a plain app id; refused");
        return {};
    }
    const std::size_t at = pattern.find(kAppIdPlaceholder);
    if (at == std::string_view::npos) {
        engine::Log::Warning("DesktopChannel: the store page has no " + std::string(kAppIdPlaceholder) +
                             " for the app id; refused");
        return {};
    }
    return std::string(pattern.substr(0, at)) + Escaped(appId) +
           std::string(pattern.substr(at + kAppIdPlaceholder.size()));
}

// The backend is reached only with an address that passed IsWebAddress. An unset page, a refused
// one and one the backend fails to open each get their own toast, so the player sees why nothing
// happened.
void DesktopChannel::OpenPage(const std::string& url, const std::string& label) {
    if (url.empty()) {
        Toast("NO " + label + " PAGE IS SET");
        return;
    }
    if (!IsWebAddress(url)) {
        engine::Log::Warning("DesktopChannel: \"" + Printable(url) +
                             "\" is not an http or https page; refused");
        Toast(label + " PAGE REFUSED");
        return;
    }
    if (!backend_.OpenUrl(url)) {
        Toast(label + " PAGE DID NOT OPEN");
        return;
    }
    engine::Log::Info("DesktopChannel: opened " + url);
}

void DesktopChannel::ShowWindows(const std::string& argument) {
    // Only the first bar splits: "A|B|C" gives the title "A" and the content "B|C". Without a bar,
    // npos makes substr take the whole argument as the title and the content is empty.
    const std::size_t bar = argument.find('|');
    const std::string title = argument.substr(0, bar);
    const std::string content = bar == std::string::npos ? std::string() : argument.substr(bar + 1);
    if (PageInterface* page = CurrentPage("the message box \"" + Printable(title) + "\"")) {
        engine::Log::Info("DesktopChannel: message box \"" + Printable(title) + "\" on " + page->PageName);
        page->ShowMessageBox(title, content);
    }
}

void DesktopChannel::TostMessage(const std::string& argument) {
    Toast(argument);
}

void DesktopChannel::OpenGooglePlay(const std::string& argument) {
    // Handled before StorePage, which would turn an empty pattern into a refusal; this way the
    // toast says that no page is set.
    if (pages_.store.empty()) {
        OpenPage({}, "STORE");
        return;
    }
    const std::string page = StorePage(pages_.store, argument);
    if (page.empty()) {
        Toast("STORE PAGE REFUSED");
        return;
    }
    OpenPage(page, "STORE");
}

// This handler and the three after it ignore the argument: the address comes from `pages_`, so an
// event can choose which page opens but not where it leads.
void DesktopChannel::MoreGame(const std::string&) {
    OpenPage(pages_.moreGames, "MORE GAMES");
}

void DesktopChannel::FeedBack(const std::string&) {
    OpenPage(pages_.feedBack, "FEEDBACK");
}

void DesktopChannel::FaceBook(const std::string&) {
    OpenPage(pages_.faceBook, "FACEBOOK");
}

void DesktopChannel::Twitter(const std::string&) {
    OpenPage(pages_.twitter, "TWITTER");
}

// Sharing here means copying a line with the best score of the current mode to the clipboard; a
// toast reports either outcome.
void DesktopChannel::Share(const std::string&) {
    GameData& data = GameData::getInstance();
    const int best = data.getHighScore(data.scoreMode_Index);
    const std::string line = "My best score in Twin Paws is " + std::to_string(best) + "!";
    if (!backend_.SetClipboardText(line)) {
        Toast("SCORE COULD NOT BE COPIED");
        return;
    }
    engine::Log::Info("DesktopChannel: copied \"" + line + "\"");
    Toast("BEST SCORE COPIED");
}

void DesktopChannel::GetNetWork(const std::string&) {
    // The state is known once the requests sent so far have been answered or have failed.
    const auto settled = [] {
        // Without a bridge there is nothing to wait for, so that counts as settled and the answer
        // goes out with the state as it stands.
        const PhoneInterface* bridge = GameData::getInstance().GameInterface.get();
        return bridge == nullptr || bridge->requestsInFlight() == 0;
    };
    // Reads NetAvailable when the answer is sent, not when it was asked for, so the requests
    // waited on can still change it. Every value but 1 is reported as "0".
    const auto answer = [this] {
        Answer("CallBackNetState", GameData::getInstance().NetAvailable == 1 ? "1" : "0");
    };
    if (settled()) {
        answer();
    } else {
        WaitUntil(settled, answer);
    }
}

void DesktopChannel::ShowLeaderBoard(const std::string&) {
    // While openBoard_ refers to a window, further requests are dropped, so a repeated press does
    // not stack a second leaderboard on the first.
    if (openBoard_) {
        engine::Log::Info("DesktopChannel: the leaderboard is already open");
        return;
    }
    PageInterface* page = CurrentPage("the leaderboard");
    if (page == nullptr) {
        return;
    }
    // Checked before Instantiate, like the page above, so no window is made that could not be put
    // on a page.
    if (!leaderboardWin_.valid()) {
        engine::Log::Warning("DesktopChannel: no leaderboard window template; the leaderboard is not shown");
        return;
    }
    LeaderboardWin& window = leaderboardWin_.Instantiate(scene());
    page->addChild(&window, false);
    openBoard_ = &window;
    window.Init(LocalLeaderboard::Read());
}

void DesktopChannel::SubmitScoreAuto(const std::string& argument) {
    const std::optional<int> score = LocalLeaderboard::ParseScore(argument);
    if (!score) {
        engine::Log::Warning("DesktopChannel: SubmitScoreAuto \"" + Printable(argument) +
                             "\" is not a score from 1 to the largest int; refused");
        return;
    }
    // An empty rank means the submission got no number on the board; nothing is logged then.
    if (const std::optional<std::size_t> rank =
            LocalLeaderboard::Submit(*score, scene().calendar().LocalNow())) {
        engine::Log::Info("DesktopChannel: " + std::to_string(*score) + " is number " +
                          std::to_string(*rank) + " of the leaderboard");
    }
}

void DesktopChannel::RequestGameData(const std::string&) {
    for (const auto& [key, answer] : {std::pair{kScoreStringKey, "LoadScoreDataCallBack"},
                                      std::pair{kStarStringKey, "LoadStarDataCallBack"}}) {
        const std::string kept = publicMethods::ReadStringPrefs(key, "");
        // Nothing has been kept under this key, so the game gets no message for it. Each key is
        // handled on its own: an empty or faulty score string does not hold back the star string.
        if (kept.empty()) {
            continue;
        }
        if (const LevelString::Reading reading = LevelString::Read(kept); !reading.clean()) {
            engine::Log::Warning("DesktopChannel: the kept " + std::string(key) + " has " + reading.Fault() +
                                 "; not sent");
            continue;
        }
        Answer(answer, kept);
    }
}

void DesktopChannel::SaveScoreString(const std::string& argument) {
    KeepLevelString(kScoreStringKey, argument);
}

void DesktopChannel::SaveStarString(const std::string& argument) {
    KeepLevelString(kStarStringKey, argument);
}

// Applies the same reading test as RequestGameData, so a string accepted here can be sent back
// later. Empty text is refused separately because an empty value there stands for nothing kept. A
// refusal returns before the write and leaves the string kept earlier in place.
void DesktopChannel::KeepLevelString(const char* key, const std::string& argument) {
    const LevelString::Reading reading = LevelString::Read(argument);
    if (argument.empty() || !reading.clean()) {
        engine::Log::Warning("DesktopChannel: \"" + Printable(argument) + "\" is not a level string (" +
                             (argument.empty() ? std::string("empty") : reading.Fault()) + "); not kept");
        return;
    }
    publicMethods::SaveStringPrefs(key, argument);
}
