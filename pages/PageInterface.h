#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/display/DisplayObjectContainer.h"
#include "core/display/IPage.h"
#include "engine/input/Key.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"

class MessageBox;
class Popup;
class Stage;
class UHttp;
struct poppara;

// The base of every page: the root of the display objects on it, shown by the page manager through
// OnInit, OnShow and Dispose, which each page may override. It holds the page's toasts, its message box
// and its prompt popup: the recommendation of another app and the rate prompt, spaced by the clock and
// drawn by chance as the online configuration says.
class PageInterface : public Norvane::Core::Display::IPage {
  public:
    // The id of the toast window: while one is open no other toast is shown.
    static constexpr int kTipWindowId = 25;

    // Names of the promotion icons read successfully during this run.
    inline static std::vector<std::string> ExistImageArr;
    // Name of the icon being downloaded; "" when none.
    inline static std::string CurDownloadIconName;

    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> TipContainer;
    // The running download of the recommended app's icon, if any.
    engine::Ref<UHttp> DownLoadHttp;
    // The page's open prompt popup, if any; PopUpCloseHandle disposes it.
    engine::Ref<Popup> PopupObj;
    // The page's open message box, if any.
    engine::Ref<MessageBox> MessageBoxObj;
    // Set by a page's OnShow so that its set-up runs once.
    bool init = false;
    std::string PageName = "PageInterface";
    int PAGE_INDEX = 0;

    PageInterface() = default;

    // Stores the index and makes the page its own root.
    void OnInit(int PAGE_INDEX) override;
    // Makes the page the one the screen adaptation draws lines for.
    void OnShow(std::shared_ptr<engine::ParamMap> Para) override;
    // Stops the line drawing, disposes the page with everything on it and destroys its node.
    void Dispose() override;
    void GLdraw() override {}

    // Mute or un-mute the stage's players after the player's music and sound switches.
    void MusicSelectHandle();
    void SoundSelectHandle();
    // The player's music and sound switches: the setting flips and the player follows it.
    void SwitchMusic();
    void SwitchSound();

    // A toast message of the given font; without fontPara the toast's default layout. Nothing is
    // shown while another toast is open (the TipContainer is made all the same).
    void ShowTip(const std::string& fontName, const std::string& text,
                 std::shared_ptr<engine::ParamMap> fontPara = nullptr);

    // A message box over the page; a second one waits until the first has closed (refused, logged).
    void ShowMessageBox(const std::string& title, const std::string& text);
    // A recommendation prompt (six chances in ten on the game's random stream) or a rate prompt.
    void DrawPrompt();

    // The button sound, then the platform's feedback page.
    virtual void FeedBackHandle();
    // The button sound, then the platform's social page; no button is bound to it.
    virtual void FaceBookHandle();

    // The rows of the three prompts, in order.
    static const std::vector<poppara>& RecommendationRows();
    static const std::vector<poppara>& RateRows();
    static const std::vector<poppara>& ThanksRows();

    // Tries to open the recommendation prompt: the recommended app is set and not yet opened, its icon
    // was read this run (else the icon is fetched and the prompt waits for a later attempt), no prompt
    // is open, the chance draw passes (skipped with Show), and the network and the spacing allow it.
    virtual void showTuijianApp(bool Show);
    // Tries to open the rate prompt; on the iPhone platform only. Show skips the chance draw.
    virtual void ShowPopUpRate(bool Show);
    // The thank-you prompt, unless a prompt is open.
    void ShowThanksPop();
    // Called by the page's popup when it has closed: disposes it and acts on the button.
    virtual void PopUpCloseHandle(const std::string& ButtonName);
    // The player opens the recommended app: never prompted again, its store page, the statistics.
    void viewTuijianApp();
    // The recommended app is named and has not been opened from a prompt.
    bool enableTuijian() const;
    // The network is there and PopTuiTime has passed since the last recommendation prompt, which
    // this call then dates now. EnablePopRate does the same for the rate prompt.
    bool EnablePopTui();
    bool EnablePopRate();
    // Whether the icon was read this run.
    bool CheckExistImage(const std::string& IconName) const;
    // Reads the icon from the cache or the configuration server; nothing while a download runs.
    void DownLoadTuijianIcon(const std::string& IconName);
    void DownLoadCompletedHandle();
    // A failed download is forgotten, so a later attempt tries again.
    void DownloadErrorHandle();

    // A key press while no modal window is open: a page runs the operation of the button the key
    // stands for and returns whether it used the key; the base takes none.
    virtual bool OnKey(engine::Key /*key*/) { return false; }

    // The game's stage this page is on; null (logged) when the page is on none.
    Stage* GameStageOf() const;

  protected:
    // The button sound every handler of a page's own buttons starts with.
    void PlayButtonSound();

  private:
    // A prompt popup of the rows over the page, kept as PopupObj.
    void OpenPrompt(const std::vector<poppara>& rows);
    void DisposeDownload();
};
