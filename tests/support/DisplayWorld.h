#pragma once

#include <string>
#include <vector>

#include "core/display/IPage.h"
#include "core/display/ISoundPlayer.h"
#include "core/display/IStage.h"
#include "core/events/Event.h"
#include "core/events/EventHandlerFunction.h"
#include "engine/scene/Node.h"
#include "tests/support/HeadlessWorld.h"

namespace coretest {

// A stage double without sound players.
class TestStage : public Norvane::Core::Display::IStage {
  public:
    Norvane::Core::Display::ISoundPlayer* SoundManager() const override { return sound; }
    Norvane::Core::Display::ISoundPlayer* MusicManager() const override { return nullptr; }
    Norvane::Core::Display::ISoundPlayer* sound = nullptr;
};

// A page double that counts its line drawing.
class TestPage : public Norvane::Core::Display::IPage {
  public:
    void OnInit(int) override {}
    void OnShow(std::shared_ptr<engine::ParamMap>) override {}
    void GLdraw() override { ++drawn; }
    int drawn = 0;
};

// Records the names of the events it hears, in order, as "who:event".
class EventLog : public engine::Object {
  public:
    void Hear(Norvane::Core::Events::Event& event) {
        lines.push_back(who + ":" + event.name());
        if (react) {
            react(event);
        }
    }
    Norvane::Core::Events::DataEventHandlerFunction handler() {
        return Norvane::Core::Events::DataEventHandlerFunction::Of<&EventLog::Hear>(*this);
    }

    std::string who;
    std::vector<std::string> lines;
    std::function<void(Norvane::Core::Events::Event&)> react;
};

// A headless world 480 x 800 pixels with frames 1/30 s apart (unless told otherwise), a camera at the origin
// showing the 4.8 x 8 world units of the design area (one pixel per design unit), and framework settings
// reset.
class DisplayWorld {
  public:
    explicit DisplayWorld(double frameDelta = 1.0 / 30.0);
    ~DisplayWorld();

    template <class T>
    T& Make(const std::string& name, engine::Node* parent = nullptr) {
        return world.scene.CreateNode(name, parent).AddComponent<T>();
    }
    // A display object of type T with a box collider of the given size in design units.
    template <class T>
    T& MakeTouchable(const std::string& name, float size = 40) {
        T& object = Make<T>(name);
        AddCollider(object.node(), size);
        return object;
    }
    static void AddCollider(engine::Node& node, float size);

    // Press and release at a design point (one frame each).
    void Tap(float x, float y);

    HeadlessWorld world;
    TestStage& stage;
};

}  // namespace coretest
