/*
 * Fits an orthographic camera by comparing the ratios of screen and design, width over height in
 * portrait and height over width in landscape. Up to the design's ratio the camera only takes the
 * design aspect; above it the visible area shrinks, and the cut is recorded in the static clip
 * values and the new size passed to CoordinateSystem. After rendering, the same behaviour lets the
 * current page draw with the line material.
 */
#include "core/display/ScreenAdaptation.h"

#include <string>

#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/IPage.h"
#include "engine/base/DesignSpace.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core::Display {

using engine::DesignSpace;

void ScreenAdaptation::Adaptation() {
    auto* camera = node().GetComponent<engine::Camera>();
    if (camera == nullptr) {
        engine::Log::Error("ScreenAdaptation: no camera on node \"" + node().name() + "\"");
        return;
    }
    const bool portrait = FrameworkSettings::IsPortrait();
    const auto screenWidth = static_cast<float>(scene().screenWidth());
    const auto screenHeight = static_cast<float>(scene().screenHeight());
    const float a = width / height;
    const float d = portrait ? screenWidth / screenHeight : screenHeight / screenWidth;
    const float b = portrait ? a : height / width;
    if (FrameworkSettings::IsDebug) {
        engine::Log::Info(std::string("=======ShowMainAd====") +
                          (FrameworkSettings::ShowMainAd ? "True" : "False"));
    }
    if (d > AdaptionMainRatio) {
        FrameworkSettings::AdaptionMain = true;
    }
    if (d <= b) {
        camera->setAspect(a);
        return;
    }
    if (portrait) {
        // A ratio above maxRatio is treated as maxRatio. A 600 by 1000 design on a 750 by 1000
        // screen gives a clipH of 800, so half the cut is 100 design units.
        const float clipH = d > maxRatio ? width / maxRatio : width * screenHeight / screenWidth;
        camera->setOrthographicSize(clipH / DesignSpace::kUnitsPerWorldUnit * 0.5f);
        camera->setAspect(width / clipH);
        clip_engine_height = (height - clipH) * 0.5f / DesignSpace::kUnitsPerWorldUnit;
        clip_flash_height = clip_engine_height * DesignSpace::kUnitsPerWorldUnit;
        CoordinateSystem::Reinit(width, clipH);
        const engine::Vec3 p = node().position();
        // Raising the camera by half the cut keeps the top edge in place; a second run would raise
        // it again.
        node().setPosition({p.x, p.y + clip_engine_height, p.z});
        return;
    }
    const float clipW = d > maxRatio ? height / maxRatio : height * screenWidth / screenHeight;
    camera->setOrthographicSize(height / DesignSpace::kUnitsPerWorldUnit * 0.5f);
    camera->setAspect(clipW / height);
    clip_engine_width = (width - clipW) * 0.5f / DesignSpace::kUnitsPerWorldUnit;
    clip_flash_width = clip_engine_width * DesignSpace::kUnitsPerWorldUnit;
    // Only the coordinate system gets the width cut to a whole number; the camera keeps the exact
    // one.
    CoordinateSystem::Reinit(static_cast<float>(static_cast<int>(clipW)), height);
}

const engine::Material& ScreenAdaptation::lineMaterial() {
    if (!_lineMaterial) {
        _lineMaterial.emplace("line_draw", "Lines/Colored Blended2");
    }
    return *_lineMaterial;
}

void ScreenAdaptation::OnPostRender() {
    IPage* page = curPage.get();
    if (!canDraw || page == nullptr) {
        return;
    }
    engine::ImmediateDraw& draw = scene().immediate();
    draw.SetMaterial(lineMaterial().name());
    // The page may change the matrix while drawing, and the pop undoes that.
    draw.PushMatrix();
    page->GLdraw();
    draw.PopMatrix();
}

}  // namespace Norvane::Core::Display
