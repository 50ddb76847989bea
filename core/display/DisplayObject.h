#pragma once

#include <cstdint>
#include <string_view>

#include "core/display/IAdapte.h"
#include "core/events/EventDispatcher.h"
#include "core/utils/Point.h"
#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
class RectMask;
}  // namespace engine

namespace Norvane::Core::Display {

class DisplayObjectContainer;
class IPage;
class ISoundPlayer;
class IStage;

// A Flash-style display object: a behaviour on its own scene node that keeps x, y (design units,
// y down, relative to its parent), scale, rotation in degrees and alpha, and writes them through to
// the node's transform and renderers. It runs an optional enter-frame tick and is an event dispatcher.
class DisplayObject : public Events::EventDispatcher, public IAdapte {
  public:
    enum class GraphicsLineType : std::int32_t { graphicscolorLine = 0, graphicsbitmapLine = 1 };

    DisplayObject() = default;

    float x() const { return display_mc_x; }
    void setX(float value);
    float y() const { return display_mc_y; }
    void setY(float value);
    Utils::Point Postion() const { return {display_mc_x, display_mc_y}; }
    void setPostion(const Utils::Point& p) { SetFlashPostion(p.x(), p.y()); }
    float worldX() const;
    float worldY() const;
    float alpha() const { return display_mc_alpha; }
    void setAlpha(float value);
    void setColor(engine::Color value);
    float width() const;
    void setWidth(float value);
    float height() const;
    void setHeight(float value);
    float scaleX() const;
    void setScaleX(float value);
    float scaleY() const;
    void setScaleY(float value);
    float scale() const;
    void setScale(float value);
    float mouseX() const { return worldMouseX() - worldX(); }
    float mouseY() const { return worldMouseY() - worldY(); }
    float worldMouseX() const;
    float worldMouseY() const;
    DisplayObjectContainer* parent() const { return display_mc_parent.get(); }
    IPage* root() const { return display_mc_root.get(); }
    void setRoot(IPage* value);
    // The own stage, else the first stage found up the chain of roots.
    IStage* stage() const;
    void setStage(IStage* value);
    ISoundPlayer* Sound() const;
    ISoundPlayer* Music() const;
    float rotation() const { return display_mc_rotation; }
    void setRotation(float value);
    bool Enable() const;
    void setEnable(bool value);
    bool visible() const { return Enable(); }
    void setVisible(bool value);
    bool deleted() const { return display_mc_deleted; }
    bool isFrameRunning() const { return display_mc_runing; }
    int framerate() const { return display_mc_framerate; }
    void setFramerate(int value);
    float framespeed() const { return display_mc_speed; }
    void setFramespeed(float value) { display_mc_speed = value; }
    bool colliderEnable() const;
    void setColliderEnable(bool value);
    // The node's rectangle mask, added on the first read.
    engine::RectMask& mask();

    void SetFlashPostion(float x, float y);
    // Local position in hundredths of a world unit.
    void SetPostion(float x, float y);
    void ReSetPostion(bool reset = true);
    void ReSetScaleX();
    void ReSetScaleY();
    void SetSourceWidth(float value) { display_mc_width = value; }
    void SetSourceHeight(float value) { display_mc_height = value; }
    void SetFlashRotationZ();
    void localToGlobal(Utils::Point& p) const;
    void globalToLocal(Utils::Point& p) const;
    float globalToLocalX(float value) const { return value - worldX(); }
    float globalToLocalY(float value) const { return value - worldY(); }
    virtual bool hitTest(const Utils::Point& p) const;
    bool hitPointTest(engine::Vec2 v) const;
    // Alpha (as a white colour) and colour over a node's subtree, the node itself last.
    static void alphaTo(engine::Node& n, float a);
    static void ColorTo(engine::Node& n, engine::Color c);
    void SetParent(DisplayObjectContainer* p);
    void SetRoot(IPage* r);
    void Adapte() override;

    void clearEvents() override;
    void Dispose() override;

  protected:
    void Update() override;
    void OnDestroy() override;

    // The single enter-frame slot: a second listener is ignored, removing one stops the tick.
    void AddListener(std::int32_t id, const Events::EventHandlerFunction& handler,
                     std::string_view logName) override;
    void AddListener(std::int32_t id, const Events::DataEventHandlerFunction& handler,
                     std::string_view logName) override;
    void RemoveListener(std::int32_t id, const Events::EventHandlerFunction& handler) override;
    void RemoveListener(std::int32_t id, const Events::DataEventHandlerFunction& handler) override;

    static std::int32_t EnterFrameId();

    bool display_mc_deleted = false;
    bool display_mc_runing = false;
    float display_mc_speed = 0.02f;
    float display_mc_lastTime = 0;
    float display_mc_x = 0;
    float display_mc_y = 0;
    float display_mc_alpha = 1;
    float display_mc_width = 0;
    float display_mc_height = 0;
    float display_mc_scalex = 1;
    float display_mc_scaley = 1;
    float display_mc_rotation = 0;
    int display_mc_framerate = 50;
    engine::Ref<IPage> display_mc_root;
    engine::Ref<IStage> display_mc_stage;
    engine::Ref<DisplayObjectContainer> display_mc_parent;
    engine::Ref<engine::RectMask> display_mc_mask;

  private:
    template <class H>
    void AddTicked(std::int32_t id, const H& handler, std::string_view logName);
    template <class H>
    void RemoveTicked(std::int32_t id, const H& handler);
    static void PaintSubtree(engine::Node& n, engine::Color color);
};

}  // namespace Norvane::Core::Display
