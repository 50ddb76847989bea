/*
 * Chooses the reference size for the current orientation and converts coordinates according to the
 * parent. A stage child is measured from the centre, so with a height of 800, y 100 becomes 300;
 * under another parent it becomes -100.
 */
#include "core/display/CoordinateSystem.h"

#include "core/display/FrameworkSettings.h"
#include "core/display/IStage.h"
#include "engine/base/DesignSpace.h"

namespace Norvane::Core::Display {

// Outside portrait this is the clip width, which stays 0 until Reinit or another writer sets it.
float CoordinateSystem::ReferenceWidth() {
    return FrameworkSettings::IsPortrait() ? Flash_DesignWidth : Flash_Clip_width;
}

float CoordinateSystem::ReferenceHeight() {
    return FrameworkSettings::IsPortrait() ? Flash_DesignHeight : Flash_Clip_height;
}

void CoordinateSystem::Reinit(float ClipW, float ClipH) {
    Flash_Clip_width = ClipW;
    Flash_Clip_height = ClipH;
    Engine_Clip_Width = ClipW / engine::DesignSpace::kUnitsPerWorldUnit;
    Engine_Clip_Height = ClipH / engine::DesignSpace::kUnitsPerWorldUnit;
}

// A null parent gives false, so a parentless object converts like a nested one.
bool CoordinateSystem::IsStage(const DisplayObject* parent) {
    return dynamic_cast<const IStage*>(parent) != nullptr;
}

float CoordinateSystem::FlashXToEngineX(const DisplayObject* parent, float x) {
    return IsStage(parent) ? FlashXToEngineX(x) : x;
}

float CoordinateSystem::FlashYToEngineY(const DisplayObject* parent, float y) {
    return IsStage(parent) ? FlashYToEngineY(y) : -y;
}

float CoordinateSystem::EngineXToFlashX(const DisplayObject* parent, float x) {
    return IsStage(parent) ? EngineXToFlashX(x) : x;
}

float CoordinateSystem::EngineYToFlashY(const DisplayObject* parent, float y) {
    return IsStage(parent) ? EngineYToFlashY(y) : -y;
}

}  // namespace Norvane::Core::Display
