#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/display/ISoundPlayer.h"
#include "core/display/IStage.h"
#include "core/fonts/ImageText.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "services/BridgeStage.h"

namespace engine {
class DataFolder;
class Node;
}  // namespace engine

namespace Norvane::Core::Display {
class DisplayObjectContainer;
}

namespace Norvane::Core::Events {
class Event;
}

namespace Norvane::Core::Utils {
class Timer;
}

namespace Norvane::Core::Window {
class Tip;
}

class FlowAds;
class MessageBox;
class PageEffectsManager;
class PageInterface;
class Popup;

// The root display object of the game. At start it prepares the player data and the platform bridge,
// creates the page manager (which shows the menu page at once) and, 0.3 s later, turns to the
// services. It holds the templates that pages and shared pieces are cloned from and the two sound
// players, and forwards page changes to the page manager.
class Stage : public Norvane::Core::Display::IStage, public BridgeStage {
  public:
    // Editor data.
    engine::Prefab<engine::Node> emptyObject_link;
    engine::Prefab<Norvane::Core::Fonts::ImageText> ImageText_link;
    engine::Prefab<Norvane::Core::Window::Tip> Tip_link;
    engine::Prefab<Popup> PopAd_link;
    engine::Prefab<MessageBox> MessageBox_link;
    // The page with index i is Pages[i - 1].
    std::vector<engine::Prefab<PageInterface>> Pages;
    engine::Ref<Norvane::Core::Display::ISoundPlayer> Music;
    engine::Ref<Norvane::Core::Display::ISoundPlayer> Sound;

    // Runs on every page the page manager makes, before its OnInit: the run hands the page what it
    // has for it (the game page its play trace).
    std::function<void(PageInterface&)> PageMade;

    std::unique_ptr<PageEffectsManager> pageManager;
    // The floating promotion icon, found in the scene at the service check; none before, or when the
    // scene has none.
    engine::Ref<FlowAds> _flowAds;
    // The start-up delay; none once it has fired.
    engine::Ref<Norvane::Core::Utils::Timer> DelayTimer;

    // The data folder holds the device's identifier, which the start-up stores in the player data.
    explicit Stage(const engine::DataFolder& folder);
    ~Stage() override;

    Norvane::Core::Display::ISoundPlayer* SoundManager() const override { return Sound.get(); }
    Norvane::Core::Display::ISoundPlayer* MusicManager() const override { return Music.get(); }

    // The start-up sequence; runs once when the stage's node starts.
    void Init();
    // The end of the start-up delay: the service requests.
    void CheckServiceData();
    void UpdateVundOnlineComplete(Norvane::Core::Events::Event& event);
    // The bridge of the platform (the iPhone's on IPHONE, else Android's) on a fresh node, a child of
    // the stage, kept as the player data's GameInterface and initialised. Part of the start-up.
    void AttachBridge();

    // Page changes forward and back; nothing happens before the page manager exists.
    void GoToPage(int Page_id, std::shared_ptr<engine::ParamMap> Para = nullptr);
    void BackToPage(int Page_id, std::shared_ptr<engine::ParamMap> Para = nullptr);
    // The button sound, then forward to the game page of the level.
    void LevelSelectHandle(int LevelNum);
    // The end of the camera slide.
    void ChangeSceneComplete(std::shared_ptr<engine::ParamMap> Para);

    // Pages[ID]; null (logged) outside the list.
    const engine::Prefab<PageInterface>* PageTemplate(int ID) const;
    // A new clone of emptyObject_link.
    engine::Node& GetObject() override;
    // A new clone by type: "Object", "Font", "Tip", "PopAd" or "MessageBox"; null for any other type
    // (or a template the scene lacks).
    engine::Node* GetInstantiateObject(const std::string& Type);
    // A caption of the font written on a new "Font" clone, a child of holder; null (logged) when the
    // stage has no font template.
    Norvane::Core::Fonts::ImageText* NewText(Norvane::Core::Display::DisplayObjectContainer& holder,
                                             const std::string& fontName, const std::string& text,
                                             std::shared_ptr<engine::ParamMap> options);

    FlowAds* FlowAdsObject() const { return _flowAds.get(); }

    // Unless on the iPhone, the player data store's operations of the same name.
    void ShowAd() override;
    void HideAd() override;
    void ShowInterstitial() override;
    // Advertisements are made by the platform bridge alone: nothing to do here.
    void CreateAd() {}
    // Prints msg when the debug switch equals debugPrint.
    void Trace(const std::string& msg, bool debugPrint = true);

    void Dispose() override;
    bool Receive(std::string_view name, const engine::Variant& param) override;

  protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    // Key presses go to the open window or the current page; none while a page change slides.
    void OnKeyDown(engine::Key key) override;

  private:
    void ReceiveChangeSceneComplete(const engine::Variant& param);
    void StartDelayTimer();
    // The upload of pending scores and gems when the game may stop.
    void SubmitIfPending();

    const engine::DataFolder& folder_;
};
