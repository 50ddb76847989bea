#pragma once

#include "core/fonts/ImageText.h"

namespace Norvane::Core::Fonts {

// A single-row caption that scrolls left one design unit per tick through a window of TextShowWidth
// centred on its parent's origin, and starts again at the window's right edge once it has left it.
class MoveImageTxt : public ImageText {
  public:
    MoveImageTxt() = default;

    // Reads "textshowwidth" as well.
    void ReadPara(const std::shared_ptr<engine::ParamMap>& Para) override;
    void Init(const std::string& fontName, const std::string& content,
              const std::shared_ptr<engine::ParamMap>& Para) override;
    // One scroll step; the strip's enter-frame handler.
    void RunMoveHandle();
    void Dispose() override;

    float min_x = 0;
    float TextShowWidth = 100;
};

}  // namespace Norvane::Core::Fonts
