#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "pages/LeaderboardWin.h"
#include "services/AndroidChannel.h"

namespace engine {
class Backend;
}

class PageInterface;

// The phone's side of the Android bridge on a desktop: it answers each call as a desktop player
// expects, always in a later frame, never inside the call. Message boxes and toasts are drawn in the
// game's window over the current page; store, feedback and social pages open in the system's browser;
// sharing copies the best score to the clipboard; the leaderboard is kept on this device and shown in
// a window of its own; the level strings are kept in the preferences. Answers go as named messages
// with one string to the scene node "AndroidManager". Advertisements do not exist here.
class DesktopChannel final : public engine::Behaviour, public AndroidChannel {
  public:
    // The web pages the events open: http or https addresses, "" for none. The store page holds
    // kAppIdPlaceholder where the app's id goes.
    struct Pages {
        std::string store;
        std::string moreGames;
        std::string feedBack;
        std::string faceBook;
        std::string twitter;

        // The pages set when the game was built.
        static Pages FromBuild();
    };

    static constexpr std::string_view kAppIdPlaceholder = "{appid}";
    // The longest app id the store page takes.
    static constexpr std::size_t kMaxAppIdLength = 200;
    static constexpr const char* kToastFont = "font1";
    // The level strings kept for the game.
    static constexpr const char* kScoreStringKey = "DesktopScoreString";
    static constexpr const char* kStarStringKey = "DesktopStarString";
    static constexpr const char* kAnswerNode = "AndroidManager";

    DesktopChannel(engine::Backend& backend, engine::Prefab<LeaderboardWin> leaderboardWin, Pages pages);

    void onEvent(const std::string& name, const std::string& argument) override;

    // The leaderboard window while it is open.
    LeaderboardWin* leaderboardWin() const { return openBoard_.get(); }

    // Whether an address may be opened: http or https, a host, and no blank, control or quoting
    // character.
    static bool IsWebAddress(std::string_view url);
    // The store page of an app: the pattern with the id, which must be letters, digits, "." and "_",
    // percent-escaped in the placeholder's place; "" when the id or the pattern is refused (logged).
    static std::string StorePage(std::string_view pattern, std::string_view appId);

  private:
    using Handler = void (DesktopChannel::*)(const std::string&);

    // Runs in the next frame, or later when it waits for something.
    void Later(std::function<void()> then);
    // A named message with one string to the bridge's node.
    void Answer(const std::string& name, const std::string& argument);
    // The page shown now; null (logged) when there is none.
    PageInterface* CurrentPage(std::string_view forEvent) const;
    void Toast(const std::string& text);
    // Opens a page of the browser, or says in a toast why not; `label` names the page in the toast.
    void OpenPage(const std::string& url, const std::string& label);

    void ShowWindows(const std::string& argument);
    void TostMessage(const std::string& argument);
    void OpenGooglePlay(const std::string& argument);
    void MoreGame(const std::string& argument);
    void FeedBack(const std::string& argument);
    void FaceBook(const std::string& argument);
    void Twitter(const std::string& argument);
    void Share(const std::string& argument);
    void GetNetWork(const std::string& argument);
    void ShowLeaderBoard(const std::string& argument);
    void SubmitScoreAuto(const std::string& argument);
    void RequestGameData(const std::string& argument);
    void SaveScoreString(const std::string& argument);
    void SaveStarString(const std::string& argument);
    void KeepLevelString(const char* key, const std::string& argument);

    engine::Backend& backend_;
    engine::Prefab<LeaderboardWin> leaderboardWin_;
    Pages pages_;
    engine::Ref<LeaderboardWin> openBoard_;
};
