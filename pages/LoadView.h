#pragma once

#include <memory>

#include "core/display/DisplayObjectContainer.h"
#include "core/fonts/ImageText.h"
#include "core/utils/Timer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

// The spinning "loading" indicator: its spinner turns a fixed step on every enter-frame tick, with an
// optional caption under it and an optional delay after which it closes itself (or, when asked,
// reports "loadview_needclose" to its owner and stays).
class LoadView : public Norvane::Core::Display::DisplayObjectContainer {
  public:
    static constexpr const char* EVENT_LOADVIEWCLOSE = "loadview_needclose";
    static constexpr float kCaptionY = 100;

    LoadView() = default;

    // Editor data: the spinner's node and the caption template.
    engine::Ref<engine::Node> Load_mc;
    engine::Prefab<Norvane::Core::Fonts::ImageText> Font_link;

    int angle = 0;
    int rotate_rate = 12;
    bool endSendEvent = false;

    // Options: "endSendEvent" (bool), "showTxt" (text of the caption), "delayDel" (seconds before the
    // view closes or reports).
    void init(float tmp_x = 0, float tmp_y = 0, std::shared_ptr<engine::ParamMap> Para = nullptr);
    void start();
    // One step of the spinner.
    void DoHandle();
    void DelLoadHandle();
    void Dispose() override;

  private:
    void ShowCaption(const std::string& text);
    void StartDelay(float seconds);
    void DisposeTimer();

    engine::Ref<Norvane::Core::Utils::Timer> timer;
    engine::Ref<Norvane::Core::Display::DisplayObjectContainer> TxtHolder;
};
