#pragma once

#include "engine/base/DesignSpace.h"
#include "engine/base/Vec3.h"

namespace Norvane::Core::Display {

class DisplayObject;

// The sizes of the design space (y down, origin top left, 480 x 800 in portrait) and of the engine's
// world (y up, origin at the centre, 100 design units to one world unit), and the conversions. The
// sizes start at the portrait design and change at run time (screen mode, screen adaptation). The
// forms with a parent centre the value only for children of the stage; deeper objects are placed
// from their parent's origin, so only y flips.
class CoordinateSystem {
  public:
    static inline float Engine_DesignWidth = engine::DesignSpace::kWorldWidth;
    static inline float Engine_DesignHeight = engine::DesignSpace::kWorldHeight;
    static inline float Flash_DesignWidth = engine::DesignSpace::kWidth;
    static inline float Flash_DesignHeight = engine::DesignSpace::kHeight;
    static inline float Engine_Clip_Width = 0;
    static inline float Engine_Clip_Height = 0;
    static inline float Flash_Clip_width = 0;
    static inline float Flash_Clip_height = 0;

    // The reference sizes every conversion uses, read at the time of the call.
    static float ReferenceWidth();
    static float ReferenceHeight();

    static void Reinit(float ClipW, float ClipH);
    static float getRealPos(float d) { return d / engine::DesignSpace::kUnitsPerWorldUnit; }

    static float FlashXToEngineX(float x) { return x - ReferenceWidth() / 2; }
    static float FlashYToEngineY(float y) { return ReferenceHeight() / 2 - y; }
    static float FlashXToEngineX(const DisplayObject* parent, float x);
    static float FlashYToEngineY(const DisplayObject* parent, float y);
    static float EngineXToFlashX(float x) { return x + ReferenceWidth() / 2; }
    static float EngineYToFlashY(float y) { return ReferenceHeight() / 2 - y; }
    static float EngineXToFlashX(const DisplayObject* parent, float x);
    static float EngineYToFlashY(const DisplayObject* parent, float y);
    // From a point in world units.
    static float EngineXToFlashX(engine::Vec3 p) {
        return engine::DesignSpace::kUnitsPerWorldUnit * p.x + ReferenceWidth() / 2;
    }
    static float EngineYToFlashY(engine::Vec3 p) {
        return ReferenceHeight() / 2 - engine::DesignSpace::kUnitsPerWorldUnit * p.y;
    }
    static engine::Vec3 EngineVecToFlash(engine::Vec3 p) {
        return {EngineXToFlashX(p), EngineYToFlashY(p), p.z};
    }
    // To centred design units (not yet in world units).
    static engine::Vec3 FlsahVerToEngine(engine::Vec3 p) {
        return {FlashXToEngineX(p.x), FlashYToEngineY(p.y), p.z};
    }
    static float RotationFlashToEngine(float r) { return -r; }

    // Whether a parent is the stage, the one container whose children are placed on the design area.
    static bool IsStage(const DisplayObject* parent);
};

}  // namespace Norvane::Core::Display
