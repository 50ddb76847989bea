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

// The base of every page: the root of the display objects on it, shown by the page manager through
// OnInit, OnShow and Dispose, which each page may override. It holds the page's toasts and its open
// popup, and answers the prompt operations that the cross-promotion pages refine.
class PageInterface : public Norvane::Core::Display::IPage {
  public:
    // The id of the toast window: while one is open no other toast is shown.
    static constexpr int kTipWindowId = 25;

    // Names of the promotion icons read successfully during this run.
    inline static std::vector<std::string> ExistImageArr;
    // Name of the icon being downloaded; "" when none.
    inline static std::string CurDownloadIconName;

    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> TipContainer;
    // The page's open popup, if any; PopUpCloseHandle disposes it.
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
    // The prompt operations of the pages that offer them; the base logs the request.
    virtual void FaceBookHandle();
    virtual void showTuijianApp(bool Show);
    virtual void ShowPopUpRate(bool Show);
    virtual void ShowThanksPop();
    // Called by the page's popup when it has closed: the base disposes the popup.
    virtual void PopUpCloseHandle(const std::string& ButtonName);

    // A key press while no modal window is open: a page runs the operation of the button the key
    // stands for and returns whether it used the key; the base takes none.
    virtual bool OnKey(engine::Key /*key*/) { return false; }

    // The game's stage this page is on; null (logged) when the page is on none.
    Stage* GameStageOf() const;

  protected:
    // The button sound every handler of a page's own buttons starts with.
    void PlayButtonSound();
};
