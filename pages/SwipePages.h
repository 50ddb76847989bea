#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/display/AdapteInterface.h"
#include "core/display/SimpleButton.h"
#include "engine/base/Vec3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Variant.h"
#include "pages/SwipeOne.h"

// A row of screen pages shown one at a time, turned by a previous and a next arrow: a turn slides a
// strip holding the page being left and the page arriving one screen sideways, then drops the page
// that was left and puts the strip back. A turn asked for while a slide runs is refused. Positions
// are taken from the container's own node, so the pages stay on it wherever it is.
//
// Named messages it answers: "ChangePageComplete", the end of a slide.
class SwipePages : public Norvane::Core::Display::AdapteInterface {
  public:
    static constexpr float kSlideSeconds = 0.5f;
    // The volume of the arrows' button sound.
    static constexpr float kArrowVolume = 0.5f;
    // How far down the clipped rows of the screen the pages are moved up, as a share of them.
    static constexpr float kClipShare = 0.75f;

    // Editor data: an empty node for the strip and each page, the page contents (page 1 first) and
    // the arrows.
    engine::Prefab<engine::Node> empty_link;
    std::vector<engine::Prefab<SwipeOne>> pagesLink;
    engine::Ref<Norvane::Core::Display::SimpleButton> flipPrev;
    engine::Ref<Norvane::Core::Display::SimpleButton> flipNext;
    // The page shown, counted from 1.
    int curPageNum = 1;
    int totalPage = 0;
    // Whether a page exists before or after the one shown.
    bool prevEnable = true;
    bool nextEnable = true;
    // Set when a page has been shown and no slide runs.
    bool flipReady = false;
    // The strip that slides, under the container's node.
    engine::Ref<engine::Node> roadParent;
    // The page being left during a slide, and the page shown or arriving.
    engine::Ref<engine::Node> beforepageObject;
    engine::Ref<engine::Node> curentpageObject;

    SwipePages() = default;

    // Makes the strip, shows page 1 and listens to the arrows.
    void Init();
    // "init" shows page 1 at once; "next" and "prev" slide to the page after or before the one shown.
    void flipPage(const std::string& type);
    // The arrows' presses: the button sound, then the turn.
    void PrevPageHandle();
    void NextPageHandle();
    // A turn when a page has been shown, no slide runs and a page lies that way.
    void PrevPage();
    void NextPage();
    // The end of a turn: the page left is dropped, the strip and the page shown are put home.
    void ChangePageComplete();
    // Disposes the container with everything on it and destroys its node.
    void Dispose() override;

    bool Receive(std::string_view name, const engine::Variant& param) override;

  protected:
    void Start() override;

  private:
    void ReceiveChangePageComplete(const engine::Variant& param);
    void PlayArrowSound();
    // The home of the strip and of the page shown: the container's world position.
    engine::Vec3 Home() const;
};
