/*
 * Lays the whole text out in one row, then moves the text one step per enter-frame event. Init
 * measures the strip first, because the point where RunMoveHandle wraps round depends on its
 * width.
 */
#include "core/fonts/MoveImageTxt.h"

#include <algorithm>

#include "core/events/Event.h"

namespace Norvane::Core::Fonts {

void MoveImageTxt::ReadPara(const std::shared_ptr<engine::ParamMap>& Para) {
    ImageText::ReadPara(Para);
    if (Para) {
        if (const auto width = Para->Get("textshowwidth").AsNumber()) {
            TextShowWidth = *width;
        }
    }
}

void MoveImageTxt::Init(const std::string& name, const std::string& content,
                        const std::shared_ptr<engine::ParamMap>& Para) {
    ReadPara(Para);
    Begin(name);
    // One row of everything: no breaks, no wrapping, no alignment.
    float runningX = offX;
    float total = 0;
    for (const char c : content) {
        const FontUO glyph = GlyphOf(c);
        PlaceGlyph(glyph, runningX + glyph.width / 2 + initX, initY + offY);
        runningX += glyph.width;
        total += glyph.width;
        maxWidth = std::max(maxWidth, total);
    }
    // With a window of 100 and a strip of 300 this is -350: without offsets the strip's right end
    // is then at -50, the window's left edge.
    min_x = -TextShowWidth / 2 - maxWidth;
    addEventListener(Events::Event::ENTER_FRAME,
                     Events::EventHandlerFunction::Of<&MoveImageTxt::RunMoveHandle>(*this));
}

void MoveImageTxt::RunMoveHandle() {
    setX(x() - 1);
    if (x() < min_x) {
        setX(TextShowWidth / 2);
    }
}

void MoveImageTxt::Dispose() {
    // Drops the enter-frame handler, which is bound to this object, before the base is disposed.
    clearEvents();
    ImageText::Dispose();
}

}  // namespace Norvane::Core::Fonts
