/*
 * Builds a small self-running scene that exercises nodes, tweens, timers, messages and pointer
 * input. The constructor creates a camera and a director; the director spawns the paws on Start,
 * then keeps moving and replacing them from a timer that renews itself. Paws report back through
 * named messages carrying their index, and a paw is looked up by its name, "paw" plus that index.
 * ScriptPointer stands beside this and queues presses on the paws.
 */
#include "app/DemoScene.h"

#include <string>

#include "engine/headless/HeadlessBackend.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Log.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTween.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kPawCount = 6;
constexpr int kTapEveryFrames = 45;

std::string FramePrefix(const engine::Scene& scene) {
    return "frame " + std::to_string(scene.clock().frameCount()) + ": ";
}

// A paw grows back from nothing when pressed and tells the director when it has landed.
class DemoPaw final : public engine::Behaviour {
  public:
    DemoPaw(int index, engine::Ref<engine::Node> director) : index_(index), director_(std::move(director)) {}

  protected:
    // The tween starts from a fifth of the size in x and y. When it ends, the message named in
    // onComplete goes to the director with this paw's index, so that name must match an entry in
    // the director's table.
    void OnPointerDown() override {
        engine::Log::Info(FramePrefix(scene()) + node().name() + " pressed");
        engine::NodeTween::ScaleFrom(node(), {0.2f, 0.2f, 1},
                                     {.time = 0.4f,
                                      .easeType = "easeOutBack",
                                      .onComplete = "PawLanded",
                                      .completeTarget = director_,
                                      .completeParam = index_});
    }
    void OnDestroy() override { engine::Log::Info(FramePrefix(scene()) + node().name() + " gone"); }

  private:
    int index_;
    engine::Ref<engine::Node> director_;
};

// Moves a random paw every half second and replaces one every few seconds.
class DemoDirector final : public engine::Behaviour {
  public:
    // Names found in the table go to the director's own methods; the rest are left to the base
    // class. The table is static, so it is built once and shared by all directors.
    bool Receive(std::string_view name, const engine::Variant& param) override {
        static const engine::MessageTable<DemoDirector> kMessages{{"PawLanded", &DemoDirector::PawLanded},
                                                                  {"PawMoved", &DemoDirector::PawMoved}};
        return kMessages.Dispatch(*this, name, param) || Behaviour::Receive(name, param);
    }

    void SpawnPaw(int index) {
        engine::Node& paw = scene().CreateNode("paw" + std::to_string(index));
        // Lays the paws out in two rows of three: the remainder picks the column, and indices 0 to
        // 2 take the upper row. Index 4 gives column 1, so x is 0 and y is -1.5.
        paw.setLocalPosition({-1.5f + static_cast<float>(index % 3) * 1.5f, index < 3 ? 1.5f : -1.5f, 0});
        auto& sprite = paw.AddComponent<engine::SpriteRenderer>("demo", "paw", engine::Vec2{1, 1});
        sprite.setSortingLayerName("Board");
        sprite.setSortingOrder(index);
        paw.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
        // The paw gets the director's node, not the director itself, as the place to send its
        // messages.
        paw.AddComponent<DemoPaw>(index, engine::Ref<engine::Node>(node()));
    }

  protected:
    void Start() override {
        for (int i = 0; i < kPawCount; ++i) {
            SpawnPaw(i);
        }
        ScheduleMove();
    }

  private:
    void ScheduleMove() {
        // Each wait runs once, and the callback ends by scheduling the next, so the chain goes on
        // only as long as that last call is reached.
        WaitSeconds(0.5f, [this] {
            engine::Random& random = engine::Random::Shared();
            const int index = random.Range(0, kPawCount);
            // The paw may be missing while it is being replaced; the move is then skipped, but the
            // turn still counts towards the next replacement.
            if (engine::Node* paw = scene().Find("paw" + std::to_string(index))) {
                const float x = random.Range(-2.0f, 2.0f);
                engine::NodeTween::MoveWorldX(*paw, x,
                                              {.time = 0.3f,
                                               .easeType = "easeInOutQuad",
                                               .onComplete = "PawMoved",
                                               .completeTarget = engine::Ref<engine::Node>(node()),
                                               .completeParam = index});
            }
            // Every eighth turn, at half a second each, comes to a replacement about every 4
            // seconds.
            if (++moves_ % 8 == 0) {
                Replace(random.Range(0, kPawCount));
            }
            ScheduleMove();
        });
    }

    void Replace(int index) {
        if (engine::Node* paw = scene().Find("paw" + std::to_string(index))) {
            paw->Destroy();
            // The new paw waits until the old name can no longer be found. Spawning at once could
            // leave two nodes with one name, and Find could then return the one about to go.
            WaitUntil([this, index] { return scene().Find("paw" + std::to_string(index)) == nullptr; },
                      [this, index] { SpawnPaw(index); });
        }
    }

    void PawLanded(const engine::Variant& param) {
        engine::Log::Info(FramePrefix(scene()) + "paw" + param.ToString() + " landed");
    }
    void PawMoved(const engine::Variant& param) {
        engine::Log::Info(FramePrefix(scene()) + "paw" + param.ToString() + " moved");
    }

    int moves_ = 0;
};

}  // namespace

DemoScene::DemoScene(engine::Scene& scene) {
    // The layers are set before the director exists, because the paws it spawns ask for "Board" by
    // name.
    scene.sortingLayers().Set({"Default", "Board", "UI"});
    engine::Node& camera = scene.CreateNode("Main Camera");
    camera.setLocalPosition({0, 0, -10});
    auto& view = camera.AddComponent<engine::Camera>();
    view.setOrthographicSize(4);
    view.setAspect(0.6f);
    view.setBackgroundColor({0.98f, 0.93f, 0.80f, 1});
    engine::Node& director = scene.CreateNode("Director");
    director.AddComponent<DemoDirector>();
}

void DemoScene::ScriptPointer(engine::Scene& scene, engine::HeadlessBackend& backend) const {
    // Works one frame ahead: at frame 44 the press is queued for 45 and the release for 46, and
    // the next tap follows 45 frames later.
    const std::int64_t next = scene.clock().frameCount() + 1;
    if (next % kTapEveryFrames != 0 || scene.mainCamera() == nullptr) {
        return;
    }
    // Drawn from the same shared source as the director's moves, so an added or dropped draw here
    // changes the moves that follow for a given seed.
    const int index = engine::Random::Shared().Range(0, kPawCount);
    if (const engine::Node* paw = scene.Find("paw" + std::to_string(index))) {
        // Pointer events are in screen coordinates, so the paw's world position has to pass
        // through the camera, which is why a scene without one is skipped above.
        const engine::Vec3 screen = scene.mainCamera()->WorldToScreenPoint(paw->position());
        backend.QueuePointerAt(next, {engine::PointerEvent::Type::Down, screen.x, screen.y});
        backend.QueuePointerAt(next + 1, {engine::PointerEvent::Type::Up, screen.x, screen.y});
    }
}
