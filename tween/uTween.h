#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/display/DisplayObject.h"
#include "core/utils/Point.h"
#include "engine/base/Easing.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Variant.h"

namespace Norvane::Core {

// Moves a display object's Postion over time. A launching call records its argument map in a static
// registry (newest first) and attaches a uTween behaviour to the target's node; the behaviour waits an
// optional delay, then eases the position from a start to an end point with a named curve, optionally
// looping or ping-ponging, and sends the "onstart", "onupdate" and "oncomplete" callbacks as named
// messages. The static control operations pause, resume, stop and count tweens by target, by kind
// ("move", "moveto", ...) or by name.
//
// The tween holds its display object weakly: when the object or its node goes, the tween disposes itself
// and takes no further steps. A finished one-shot tween leaves the registry before its "oncomplete" is
// sent, so the callback may start a new tween on the same object.
//
// Choices of this engine:
// - The engine has no rigid bodies, so every tween steps in the ordinary per-frame pass.
// - A `path` argument is kept but moves nothing: such a tween waits, runs its time and sends its
//   callbacks without touching the target.
// - The ease type punch names no curve and is treated like an unknown name (warning, default curve).
// - A pause shortens only a delay that is still being waited; a delay already waited is kept whole, so
//   a looping tween paused mid-pass still waits its full delay before the next pass.
// - The end point is read from `position` when the pass starts: changing that point later does not
//   move the end.
// - A callback receiver (`oncompletetarget`, ...) may be a node or a behaviour such as a display object,
//   which stands for its node.
class uTween final : public engine::Behaviour {
  public:
    using EaseType = easing::EaseType;
    using EasingFunction = easing::EasingFunction;
    using ApplyTween = void (uTween::*)();

    enum class LoopType : std::int32_t { none = 0, loop = 1, pingPong = 2 };
    // Read and validated from the arguments; display-object moves are the same in either space.
    enum class Space : std::int32_t { world = 0, self = 1 };

    // The values used when an argument is absent.
    struct Defaults {
        static constexpr float time = 1.0f;
        static constexpr float delay = 0.0f;
        static constexpr LoopType loopType = LoopType::none;
        static constexpr EaseType easeType = EaseType::easeOutExpo;
        static constexpr Space space = Space::self;
        static constexpr bool useRealTime = false;
        static constexpr float updateTimePercentage = 0.05f;
        static constexpr float updateTime = updateTimePercentage;
    };

    // One value of a Hash list: anything a Variant holds, plus the enumerations above (as their
    // number), a Point (as a new shared copy), a display object or a node (as a weak handle).
    class HashItem {
      public:
        template <class T>
        requires(!std::is_pointer_v<T> && std::is_constructible_v<engine::Variant, const T&>)
            HashItem(const T& value)
            : value_(value) {}
        HashItem(const char* text) : value_(text) {}
        HashItem(LoopType value) : value_(static_cast<int>(value)) {}
        HashItem(EaseType value) : value_(static_cast<int>(value)) {}
        HashItem(Space value) : value_(static_cast<int>(value)) {}
        HashItem(const Utils::Point& point) : value_(std::make_shared<Utils::Point>(point)) {}
        HashItem(Display::DisplayObject& object) : value_(engine::Ref<engine::Behaviour>(&object)) {}
        HashItem(engine::Node& node) : value_(engine::Ref<engine::Node>(&node)) {}

        const engine::Variant& value() const { return value_; }

      private:
        engine::Variant value_;
    };

    // A map from an alternating list of text keys and values; null (with an error line) for an odd
    // count or a key that is not text.
    template <class... Args>
    static std::shared_ptr<engine::ParamMap> Hash(Args&&... args) {
        return HashOf({HashItem(std::forward<Args>(args)).value()...});
    }
    // Numbers in `args` become floats (in place); the result holds the same entries under lower-case
    // keys. Null, with an error line, when two keys differ only in letter case.
    static std::shared_ptr<engine::ParamMap> ModifyArgs(engine::ParamMap& args);
    // A new random identifier in the 36-character form (lower-case hexadecimal, 8-4-4-4-12).
    static std::string GenerateID();

    // Launching. The map forms start nothing when given no map.
    static void MoveTo(Display::DisplayObject& target, const Utils::Point& position, float time);
    static void MoveTo(Display::DisplayObject& target, std::shared_ptr<engine::ParamMap> args);
    // Places the target at the start point at once and moves it back to where it was.
    static void MoveFrom(Display::DisplayObject& target, const Utils::Point& position, float time);
    static void MoveFrom(Display::DisplayObject& target, std::shared_ptr<engine::ParamMap> args);
    static void MoveBy(Display::DisplayObject& target, const Utils::Point& amount, float time);
    static void MoveBy(Display::DisplayObject& target, std::shared_ptr<engine::ParamMap> args);
    static void MoveAdd(Display::DisplayObject& target, const Utils::Point& amount, float time);
    static void MoveAdd(Display::DisplayObject& target, std::shared_ptr<engine::ParamMap> args);
    // Registers the map (adding `id` and `target` when absent) and attaches the tween to the node of the
    // display object under `target`. A `target` that is not a display object, or a disposed one, is
    // refused with an error line.
    static void Launch(Display::DisplayObject& target, std::shared_ptr<engine::ParamMap> args);

    // Control. A type filter matches when it equals, without regard to case, the start of the tween's
    // type followed by its method ("move" matches every tween, "moveto" move-to and move-from tweens).
    static void Pause();
    // Forgets every registered tween: a fresh run has none.
    static void ClearRegistry() { tweens.clear(); }
    static void Pause(Display::DisplayObject& target);
    static void Pause(std::string_view type);
    static void Pause(Display::DisplayObject& target, std::string_view type);
    static void Resume();
    static void Resume(Display::DisplayObject& target);
    static void Resume(std::string_view type);
    static void Resume(Display::DisplayObject& target, std::string_view type);
    static void Stop();
    static void Stop(Display::DisplayObject& target);
    static void Stop(std::string_view type);
    static void Stop(Display::DisplayObject& target, std::string_view type);
    static void StopByName(std::string_view name);
    static void StopByName(Display::DisplayObject& target, std::string_view name);
    // Registry entries (all, or of a kind) or tweens on the target's node (all, or of a kind).
    static int Count();
    static int Count(Display::DisplayObject& target);
    static int Count(std::string_view type);
    static int Count(Display::DisplayObject& target, std::string_view type);

    // Turns the node toward `looktarget` (a node or a 3-vector), damped over the smoothing time. Nodes
    // rotate about the view axis only, so the turn points the node's x axis at the target within the
    // view plane; `up` has no meaning there, and `axis` "x" or "y" (which keeps only a turn about that
    // axis) turns nothing.
    static void LookUpdate(engine::Node& node, engine::ParamMap& args);

    // Removes the registry entry of this tween and destroys it; it takes no further steps.
    void Dispose();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    using Filter = std::function<bool(const uTween&)>;

    static std::shared_ptr<engine::ParamMap> HashOf(std::vector<engine::Variant> items);
    // The normalised copy of the arguments; null for no map or an unusable one.
    static std::shared_ptr<engine::ParamMap> Normalised(const std::shared_ptr<engine::ParamMap>& args);
    static void LaunchMove(Display::DisplayObject& target, std::shared_ptr<engine::ParamMap> args,
                           const char* method);
    // The display objects named by the registry entries now (for the forms over all tweens).
    static std::vector<engine::Ref<Display::DisplayObject>> RegisteredTargets();
    static std::vector<uTween*> TweensOf(Display::DisplayObject& target);
    static bool Matches(std::string_view filter, std::string_view type, std::string_view method);
    // Acts on the picked tweens of the target's node, or of the node of every registered target.
    static void ForTweens(Display::DisplayObject& target, const Filter& pick, void (*act)(uTween&));
    static void ForRegisteredTargets(const Filter& pick, void (*act)(uTween&));
    static bool Any(const uTween& tween);
    static Filter OfKind(std::string_view type);
    static Filter Named(std::string_view name);
    static void PauseTween(uTween& tween);
    static void ResumeTween(uTween& tween);
    static void DisposeTween(uTween& tween);

    bool Gone() const { return tween_deleted || destroying(); }
    // False, after disposing the tween, once its display object is gone.
    bool TargetAlive();
    // A callback disposed the tween or its target: the step goes no further.
    bool Halted() { return Gone() || !TargetAlive(); }
    bool RetrieveArgs();
    bool Unregister();

    void BeginDelay();
    void EndDelay();
    void TweenStart();
    void ConflictCheck();
    void GenerateTargets();
    void GenerateMoveToTargets();
    void GenerateMoveByTargets();
    void TweenUpdate();
    void UpdatePercentage();
    void TweenComplete();
    void TweenLoop();
    void TweenRestart();
    void ApplyMoveToTargets();
    void ApplyMoveByTargets();
    void CallBack(const std::string& kind);

    static inline std::vector<std::shared_ptr<engine::ParamMap>> tweens;

    std::string id;
    std::string type;
    std::string method;
    std::optional<std::string> _name;
    float time = Defaults::time;
    float delay = Defaults::delay;
    LoopType loopType = Defaults::loopType;
    EaseType easeType = Defaults::easeType;
    bool isRunning = false;
    bool isPaused = false;
    float runningTime = 0;
    float percentage = 0;
    float delayStarted = 0;
    std::shared_ptr<engine::ParamMap> tweenArguments;
    float lastRealTime = 0;
    bool loop = false;
    bool reverse = false;
    Space space = Defaults::space;
    bool useRealTime = Defaults::useRealTime;
    EasingFunction ease = nullptr;
    ApplyTween apply = nullptr;
    // [0] start, [1] end, [2] the point of the current step, [3] (by and add) the last applied point.
    std::array<Utils::Point, 4> point3s;
    engine::Ref<Display::DisplayObject> displayObject;
    bool tween_deleted = false;

    // A delay wait (before the start or a restart) is under way; it survives a pause, which cancels the
    // routine and keeps the part still to wait in `delay`.
    bool delayPending_ = false;
    engine::RoutineId delayWait_ = 0;
};

}  // namespace Norvane::Core
