#pragma once

#include <memory>
#include <string>

#include "core/display/DisplayObject.h"
#include "core/display/DisplayObjectContainer.h"
#include "core/fonts/ImageText.h"
#include "core/utils/Timer.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "pages/WindowsBase.h"

namespace Norvane::Core::Window {

// The toast: a line of bitmap text on a stretched background that scales in, stays a moment and
// scales out, then disposes itself. Its fixed id lets a page refuse a second toast while one is open.
class Tip : public WindowsBase {
  public:
    static constexpr int WindowId = 25;
    static constexpr float kStayTime = 1.3f;
    static constexpr float kPieceAlpha = 0.8f;

    Tip() = default;

    // Editor data: the background's left cap, stretchable middle and right cap, the text holder and
    // the caption template.
    engine::Ref<Display::DisplayObject> leftObj;
    engine::Ref<Display::DisplayObject> centerObj;
    engine::Ref<Display::DisplayObject> rightObj;
    engine::Ref<Display::DisplayObjectContainer> Text;
    engine::Prefab<Fonts::ImageText> Font_link;
    float center_width = 10;
    float left_width = 25;
    float right_width = 25;

    // Writes the text, fits the background around it and opens the toast under id 25.
    void Init(const std::string& fontName, const std::string& txtstr, std::shared_ptr<engine::ParamMap> Para);
    // Shown: the stay timer starts.
    void WindowsIn(const std::string& para) override;
    void WaitDissComplete();
    void WindowsOut(const std::string& Type) override;
    void Dispose() override;

  private:
    void MakeDimissTime();

    engine::Ref<Utils::Timer> DimissTime;
};

}  // namespace Norvane::Core::Window
