/*
 * Moves display objects over time, each tween being a uTween component on its target's node. The
 * static launchers normalise an argument map, put it into the shared `tweens` registry and add the
 * component, whose Awake picks the map up again. Start waits out the delay, TweenStart fixes the
 * end points, and Update applies the eased position until TweenComplete disposes of the tween or
 * begins the next round. Registry entry and component belong together, so a component takes its
 * entry out when it goes. The calls that pause, resume or stop tweens of all targets find them
 * through the registry.
 */
#include "tween/uTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/scene/Scene.h"

namespace Norvane::Core {

using Display::DisplayObject;
using engine::ParamMap;
using engine::Variant;
using Utils::Point;

namespace {

// The member of an enumeration of `count` members given as its number, or as text that `parse` reads
// as a member name; nothing when the value names no member.
template <class E, class Parse>
std::optional<E> ReadEnum(const Variant& value, int count, Parse parse) {
    if (const std::optional<float> number = value.AsNumber()) {
        const float member = *number;
        // Only whole numbers in range count: with 3 members, 2 is accepted, while 1.5, 3 and -1
        // are not. The range is tested before the cast, so no value outside int is converted.
        if (member >= 0 && member < static_cast<float>(count) && member == std::floor(member)) {
            return static_cast<E>(static_cast<int>(member));
        }
        return std::nullopt;
    }
    return parse(value.AsString().value_or(value.ToString()));
}

// The member whose name in `names` equals text without regard to letter case.
template <class E, std::size_t N>
std::optional<E> MemberNamed(std::string_view text, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (engine::EqualsIgnoringCase(names[i], text)) {
            // The position in the table becomes the member's number.
            return static_cast<E>(static_cast<int>(i));
        }
    }
    return std::nullopt;
}

// Both tables have to follow the order of their enumerations, since MemberNamed turns a position
// into a member.
constexpr std::array<std::string_view, 3> kLoopTypeNames{"none", "loop", "pingPong"};
constexpr std::array<std::string_view, 2> kSpaceNames{"world", "self"};

float NumberOr(const ParamMap& args, const std::string& key, float fallback) {
    return args.Get(key).AsNumber().value_or(fallback);
}

// Writes the `x` and `y` of the arguments, where present, into the point.
void WriteCoordinates(const ParamMap& args, Point& point) {
    if (const auto x = args.Get("x").AsNumber()) {
        point.setX(*x);
    }
    if (const auto y = args.Get("y").AsNumber()) {
        point.setY(*y);
    }
}

// The point a position value stands for: a Point, or the x and y of a 3-vector.
std::optional<Point> PointOf(const Variant& value) {
    if (const auto point = value.AsObject<Point>()) {
        return *point;
    }
    if (const auto* vector = value.TryGet<engine::Vec3>()) {
        return Point(vector->x, vector->y);
    }
    return std::nullopt;
}

// A critically damped approach of an angle toward a target, starting at rest, along the shorter way
// round: after dt seconds the remaining turn is (1 + w dt) e^(-w dt) of what it was, w = 2 / smoothTime,
// so it settles in about smoothTime and never overshoots.
float SmoothDampAngle(float current, float target, float smoothTime, float deltaTime) {
    // The remainder lies between -360 and 360 and is then brought within half a turn: from 350 to
    // 10 it is -340, which becomes a turn of +20.
    float difference = std::fmod(target - current, 360.0f);
    if (difference > 180) {
        difference -= 360;
    } else if (difference < -180) {
        difference += 360;
    }
    // A zero smoothing time would divide by zero: the shortest time still gives a smooth step.
    const float omega = 2 / std::max(0.0001f, smoothTime);
    // No speed is kept between calls, so each frame starts from rest. With a smoothing time of 0.1
    // and a frame of 0.05 the step is 1, about 0.74 of the turn remains, and 26 percent is made
    // now.
    const float step = omega * deltaTime;
    const float remaining = (1 + step) * std::exp(-step);
    return current + difference * (1 - remaining);
}

// The identifier of a registry entry as text (an identifier given as a number compares by its text).
std::string IdOf(const ParamMap& args) {
    const Variant& id = args.Get("id");
    return id.AsString().value_or(id.ToString());
}

bool HasId(const ParamMap& args, const std::string& id) {
    // Text is compared in place; only an identifier of another type is first turned into text.
    const auto* text = args.Get("id").TryGet<std::string>();
    return text != nullptr ? *text == id : IdOf(args) == id;
}

}  // namespace

// Takes alternating keys and values. An odd count or a key that is not text is logged and gives
// nullptr, which the launchers accept and answer by starting no tween.
std::shared_ptr<ParamMap> uTween::HashOf(std::vector<Variant> items) {
    if (items.size() % 2 != 0) {
        engine::Log::Error("Tween Error: Hash requires an even number of arguments!");
        return nullptr;
    }
    auto map = std::make_shared<ParamMap>();
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const std::optional<std::string> key = items[i].AsString();
        if (!key) {
            engine::Log::Error("Tween Error: Hash keys must be text!");
            return nullptr;
        }
        map->Set(*key, std::move(items[i + 1]));
    }
    return map;
}

// Works in two steps with different reach: int and double values become float in the caller's own
// map, then a new map is filled with lower-case keys. The rest of the class therefore looks up
// names such as "looptype" in lower case.
std::shared_ptr<ParamMap> uTween::ModifyArgs(ParamMap& args) {
    // The loop runs over a copy because Set changes the map being converted.
    for (const auto& [key, value] : ParamMap(args)) {
        if (value.Is<int>() || value.Is<double>()) {
            args.Set(key, *value.AsNumber());
        }
    }
    auto normalised = std::make_shared<ParamMap>();
    for (const auto& [key, value] : args) {
        const std::string lower = engine::ToLower(key);
        // "Time" and "time" would end up as one entry and one value would be lost, so the whole
        // map is refused.
        if (normalised->Contains(lower)) {
            engine::Log::Error("uTween Error: argument keys differ only in letter case: " + lower);
            return nullptr;
        }
        normalised->Set(lower, value);
    }
    return normalised;
}

std::string uTween::GenerateID() {
    return engine::Random::Shared().NewGuid();
}

void uTween::MoveTo(DisplayObject& target, const Point& position, float time) {
    MoveTo(target, Hash("position", position, "time", time));
}

// Passes nullptr through, so one test in each launcher covers both a failed Hash and refused keys.
std::shared_ptr<ParamMap> uTween::Normalised(const std::shared_ptr<ParamMap>& args) {
    return args ? ModifyArgs(*args) : nullptr;
}

// Overwrites any type and method given by the caller; filters and GenerateTargets depend on these
// two entries.
void uTween::LaunchMove(DisplayObject& target, std::shared_ptr<ParamMap> args, const char* method) {
    args->Set("type", "move");
    args->Set("method", method);
    Launch(target, std::move(args));
}

void uTween::MoveTo(DisplayObject& target, std::shared_ptr<ParamMap> args) {
    args = Normalised(args);
    if (!args) {
        return;
    }
    // A point is copied so that the caller's later changes do not move the end.
    if (const std::optional<Point> end = PointOf(args->Get("position"))) {
        args->Set("position", std::make_shared<Point>(*end));
    }
    LaunchMove(target, args, "to");
}

void uTween::MoveFrom(DisplayObject& target, const Point& position, float time) {
    MoveFrom(target, Hash("position", position, "time", time));
}

// Turns the request round: the object jumps to the given start at once and an ordinary move "to"
// brings it home. At x 100 with an argument x of 20, it is set to 20 and slides back to 100.
void uTween::MoveFrom(DisplayObject& target, std::shared_ptr<ParamMap> args) {
    args = Normalised(args);
    if (!args) {
        return;
    }
    // Arguments with a path are launched as they are, without the jump.
    if (!args->Contains("path")) {
        const Point home = target.Postion();
        Point start = home;
        if (args->Contains("position")) {
            // A position that cannot be read as a point leaves the object where it is.
            start = PointOf(args->Get("position")).value_or(home);
        } else {
            WriteCoordinates(*args, start);
        }
        target.setPostion(start);
        // GenerateMoveToTargets prefers the position to x and y, so coordinates still in the map
        // cannot redirect the way home.
        args->Set("position", std::make_shared<Point>(home));
    }
    LaunchMove(target, args, "to");
}

void uTween::MoveBy(DisplayObject& target, const Point& amount, float time) {
    MoveBy(target, Hash("amount", amount, "time", time));
}

void uTween::MoveBy(DisplayObject& target, std::shared_ptr<ParamMap> args) {
    if ((args = Normalised(args))) {
        LaunchMove(target, args, "by");
    }
}

void uTween::MoveAdd(DisplayObject& target, const Point& amount, float time) {
    MoveAdd(target, Hash("amount", amount, "time", time));
}

void uTween::MoveAdd(DisplayObject& target, std::shared_ptr<ParamMap> args) {
    if ((args = Normalised(args))) {
        // Ends in the same GenerateMoveByTargets as "by"; the name matters to the type filters and
        // to ConflictCheck, which tells the two methods apart.
        LaunchMove(target, args, "add");
    }
}

// Registers the map and adds the component that will run it. Each refusal comes before the
// insertion, so a rejected launch leaves no entry behind.
void uTween::Launch(DisplayObject& target, std::shared_ptr<ParamMap> args) {
    if (!args) {
        return;
    }
    // The `target` entry names whose node carries the tween; it is the launching call's target unless
    // the caller gave another display object.
    DisplayObject* carrier = &target;
    if (args->Contains("target")) {
        carrier = dynamic_cast<DisplayObject*>(args->Get("target").AsBehaviour());
        if (carrier == nullptr) {
            engine::Log::Error("uTween Error: 'target' must be a display object!");
            return;
        }
    } else {
        args->Set("target", engine::Ref<engine::Behaviour>(&target));
    }
    // A disposed object's node is on its way out: a tween there would never run nor leave the registry
    // before the end of the frame.
    if (carrier->deleted() || carrier->destroying() || carrier->node().destroying()) {
        engine::Log::Error("uTween Error: the target is disposed!");
        return;
    }
    // An identifier from the caller is kept. It should be unique, because Unregister erases the
    // first entry that carries it.
    if (!args->Contains("id")) {
        args->Set("id", GenerateID());
    }
    // RetrieveArgs takes the first entry for its node, so the newest map goes to the front, and it
    // has to be there before the component looks for it.
    tweens.insert(tweens.begin(), std::move(args));
    carrier->node().AddComponent<uTween>();
}

// ---- control ----

std::vector<engine::Ref<DisplayObject>> uTween::RegisteredTargets() {
    std::vector<engine::Ref<DisplayObject>> targets;
    for (const auto& entry : tweens) {
        if (auto* object = dynamic_cast<DisplayObject*>(entry->Get("target").AsBehaviour())) {
            targets.emplace_back(object);
        }
    }
    return targets;
}

std::vector<uTween*> uTween::TweensOf(DisplayObject& target) {
    return target.node().GetComponents<uTween>();
}

// The filter is a prefix of type and method joined, in any letter case: "move" fits "moveto" and
// "moveby", "moveto" only the first. An empty filter fits everything.
bool uTween::Matches(std::string_view filter, std::string_view type, std::string_view method) {
    const std::string kind = std::string(type) + std::string(method);
    return kind.size() >= filter.size() && engine::EqualsIgnoringCase(kind.substr(0, filter.size()), filter);
}

void uTween::PauseTween(uTween& tween) {
    if (tween.isPaused) {
        return;
    }
    // Keeps the rest of the delay: paused 0.5 s into a delay of 2 s, the tween has 1.5 s left.
    // delayPending_ stays set, which tells OnEnable to take the wait up again.
    if (tween.delayPending_) {
        tween.delay -= tween.scene().time() - tween.delayStarted;
        tween.StopRoutine(tween.delayWait_);
    }
    // Set together with the disabling, as OnEnable reacts only when this flag is set.
    tween.isPaused = true;
    tween.setEnabled(false);
}

void uTween::ForTweens(DisplayObject& target, const Filter& pick, void (*act)(uTween&)) {
    for (uTween* tween : TweensOf(target)) {
        if (pick(*tween)) {
            act(*tween);
        }
    }
}

// Works on a list made beforehand, so actions may erase registry entries meanwhile. A target with
// several entries is visited several times; the actions therefore have to bear repetition, as
// PauseTween does with isPaused and Dispose with tween_deleted.
void uTween::ForRegisteredTargets(const Filter& pick, void (*act)(uTween&)) {
    for (const auto& target : RegisteredTargets()) {
        if (target) {
            ForTweens(*target, pick, act);
        }
    }
}

bool uTween::Any(const uTween& /*tween*/) {
    return true;
}

uTween::Filter uTween::OfKind(std::string_view type) {
    // The text is copied into the filter, which may outlive the view it was made from.
    return [filter = std::string(type)](const uTween& tween) {
        return Matches(filter, tween.type, tween.method);
    };
}

uTween::Filter uTween::Named(std::string_view name) {
    // A tween launched without a name has an empty _name and matches no text, not even an empty
    // one.
    return [name = std::string(name)](const uTween& tween) { return tween._name == name; };
}

// Only switches the component on; OnEnable clears isPaused and restarts an interrupted delay.
void uTween::ResumeTween(uTween& tween) {
    tween.setEnabled(true);
}

void uTween::DisposeTween(uTween& tween) {
    tween.Dispose();
}

void uTween::Pause() {
    ForRegisteredTargets(Any, PauseTween);
}

void uTween::Pause(DisplayObject& target) {
    ForTweens(target, Any, PauseTween);
}

void uTween::Pause(std::string_view type) {
    ForRegisteredTargets(OfKind(type), PauseTween);
}

void uTween::Pause(DisplayObject& target, std::string_view type) {
    ForTweens(target, OfKind(type), PauseTween);
}

void uTween::Resume() {
    ForRegisteredTargets(Any, ResumeTween);
}

void uTween::Resume(DisplayObject& target) {
    ForTweens(target, Any, ResumeTween);
}

void uTween::Resume(std::string_view type) {
    ForRegisteredTargets(OfKind(type), ResumeTween);
}

void uTween::Resume(DisplayObject& target, std::string_view type) {
    ForTweens(target, OfKind(type), ResumeTween);
}

void uTween::Stop() {
    ForRegisteredTargets(Any, DisposeTween);
    // The registry is left empty, also of any entry that had no live tween.
    tweens.clear();
}

void uTween::Stop(DisplayObject& target) {
    ForTweens(target, Any, DisposeTween);
}

void uTween::Stop(std::string_view type) {
    ForRegisteredTargets(OfKind(type), DisposeTween);
}

void uTween::Stop(DisplayObject& target, std::string_view type) {
    ForTweens(target, OfKind(type), DisposeTween);
}

void uTween::StopByName(std::string_view name) {
    ForRegisteredTargets(Named(name), DisposeTween);
}

void uTween::StopByName(DisplayObject& target, std::string_view name) {
    ForTweens(target, Named(name), DisposeTween);
}

// Counts registry entries, while the overloads with a target count the components on its node.
int uTween::Count() {
    return static_cast<int>(tweens.size());
}

int uTween::Count(DisplayObject& target) {
    return static_cast<int>(TweensOf(target).size());
}

int uTween::Count(std::string_view type) {
    // Type and method are read from the argument maps here, not from the components as OfKind
    // does.
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), [type](const auto& entry) {
        return Matches(type, entry->Get("type").AsString().value_or(""),
                       entry->Get("method").AsString().value_or(""));
    }));
}

int uTween::Count(DisplayObject& target, std::string_view type) {
    const std::vector<uTween*> all = TweensOf(target);
    const Filter matches = OfKind(type);
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const uTween* tween) { return matches(*tween); }));
}

// ---- look update ----

void uTween::LookUpdate(engine::Node& node, ParamMap& args) {
    const std::shared_ptr<ParamMap> look = ModifyArgs(args);
    if (!look) {
        return;
    }
    // "looktime" wins over "time", of which only 0.15 is used: a time of 2 gives 0.3 before the
    // percentage is applied. With neither entry the default stands.
    float smoothTime = Defaults::updateTime;
    if (look->Contains("looktime")) {
        smoothTime = NumberOr(*look, "looktime", 0) * Defaults::updateTimePercentage;
    } else if (look->Contains("time")) {
        smoothTime = NumberOr(*look, "time", 0) * 0.15f * Defaults::updateTimePercentage;
    }
    if (!look->Contains("looktarget")) {
        engine::Log::Error("uTween Error: LookUpdate needs a 'looktarget' property!");
        return;
    }
    const Variant& lookTarget = look->Get("looktarget");
    std::optional<engine::Vec3> at;
    if (const engine::Node* targetNode = lookTarget.AsNode()) {
        at = targetNode->position();
    } else if (const auto* vector = lookTarget.TryGet<engine::Vec3>()) {
        at = *vector;
    }
    // A turn limited to the x or y axis leaves the view-axis angle, the only one a node has, alone.
    const std::optional<std::string> axis = look->Get("axis").AsString();
    if (!at || axis == "x" || axis == "y") {
        return;
    }
    const engine::Vec3 from = node.position();
    if (at->x == from.x && at->y == from.y) {
        return;  // no direction to face
    }
    // The angle is measured from the positive x axis in degrees, so a target straight along
    // positive y gives 90.
    const float facing = std::atan2(at->y - from.y, at->x - from.x) * 180 / std::numbers::pi_v<float>;
    node.setRotation(SmoothDampAngle(node.rotation(), facing, smoothTime, node.scene().deltaTime()));
}

// ---- one tween ----

void uTween::Dispose() {
    if (Unregister()) {
        Destroy();
    }
}

// Shared by Dispose and OnDestroy, in whichever order they come. The flag lets the entry be erased
// once, and the result says whether this was the first call.
bool uTween::Unregister() {
    if (tween_deleted) {
        return false;
    }
    tween_deleted = true;
    // A tween that never read its arguments has no entry of its own.
    if (tweenArguments) {
        const auto entry =
            std::find_if(tweens.begin(), tweens.end(), [this](const auto& map) { return HasId(*map, id); });
        if (entry != tweens.end()) {
            tweens.erase(entry);
        }
    }
    return true;
}

// Covers a component destroyed without Dispose, for instance along with its node, whose entry
// would otherwise stay in the registry.
void uTween::OnDestroy() {
    Unregister();
}

// More than a question: when the target is gone, the tween disposes of itself, so a caller has to
// return at once on false.
bool uTween::TargetAlive() {
    if (displayObject && !displayObject->deleted() && !displayObject->destroying() &&
        !displayObject->node().destroying()) {
        return true;
    }
    Dispose();
    return false;
}

// Connects the component with the display object on its node and with its registry entry. If
// either is lacking it disposes of itself, and tweenArguments may then still be null.
void uTween::Awake() {
    auto* object = node().GetComponent<DisplayObject>();
    if (object == nullptr) {
        engine::Log::Error("uTween error=========only use in DisplayObject");
        Dispose();
        return;
    }
    displayObject = object;
    if (!RetrieveArgs()) {
        engine::Log::Error("uTween error=========no arguments registered for this node");
        Dispose();
        return;
    }
    lastRealTime = scene().clock().realTime();
}

bool uTween::RetrieveArgs() {
    const auto found = std::find_if(tweens.begin(), tweens.end(), [this](const auto& map) {
        // Nodes are compared, not objects, because the component knows only the node it sits on.
        const auto* target = dynamic_cast<const DisplayObject*>(map->Get("target").AsBehaviour());
        return target != nullptr && &target->node() == &node();
    });
    if (found == tweens.end()) {
        return false;
    }
    // The map is shared with the registry, not copied, so entries set later by GenerateTargets
    // show up there as well.
    tweenArguments = *found;
    const ParamMap& args = *tweenArguments;
    id = IdOf(args);
    type = args.Get("type").AsString().value_or("");
    _name = args.Get("name").AsString();
    method = args.Get("method").AsString().value_or("");
    time = NumberOr(args, "time", Defaults::time);
    delay = NumberOr(args, "delay", Defaults::delay);
    if (args.Contains("looptype")) {
        const auto read = ReadEnum<LoopType>(
            args.Get("looptype"), kLoopTypeNames.size(),
            [](std::string_view text) { return MemberNamed<LoopType>(text, kLoopTypeNames); });
        if (!read) {
            engine::Log::Warning("uTween: Unsupported loopType supplied! Default will be used.");
        }
        // A name that cannot be read costs a warning and gives the default; the tween still runs.
        loopType = read.value_or(Defaults::loopType);
    }
    if (args.Contains("easetype")) {
        const auto read =
            ReadEnum<EaseType>(args.Get("easetype"), easing::kEaseTypeCount, easing::ParseEaseType);
        // punch names no curve: it is treated as an unusable ease type.
        if (!read || *read == EaseType::punch) {
            engine::Log::Warning("uTween: Unsupported easeType supplied! Default will be used.");
        }
        easeType = read && *read != EaseType::punch ? *read : Defaults::easeType;
    }
    if (args.Contains("space")) {
        const auto read = ReadEnum<Space>(args.Get("space"), kSpaceNames.size(), [](std::string_view text) {
            return MemberNamed<Space>(text, kSpaceNames);
        });
        if (!read) {
            engine::Log::Warning("uTween: Unsupported space supplied! Default will be used.");
        }
        space = read.value_or(Defaults::space);
    }
    // Only a real bool counts; a number or text leaves the setting as it was.
    if (const bool* ignore = args.Get("ignoretimescale").TryGet<bool>()) {
        useRealTime = *ignore;
    }
    // A punch from the arguments has been replaced above, so it cannot bring its nullptr here,
    // where the apply methods would call it.
    ease = easing::GetEasingFunction(easeType);
    return true;
}

void uTween::Start() {
    if (!TargetAlive()) {
        return;
    }
    if (delay > 0) {
        BeginDelay();
    } else {
        TweenStart();
    }
}

// Stores the start time and the wait's handle because PauseTween needs both to work out the rest
// and cancel the wait.
void uTween::BeginDelay() {
    delayPending_ = true;
    delayStarted = scene().time();
    delayWait_ = WaitSeconds(delay, [this] { EndDelay(); });
}

void uTween::EndDelay() {
    delayPending_ = false;
    delayWait_ = 0;
    // A pause left only the rest of the delay here; the next restart waits the whole delay again.
    delay = NumberOr(*tweenArguments, "delay", Defaults::delay);
    // The target may have gone during the wait, so it is checked again before anything is sent or
    // moved.
    if (TargetAlive()) {
        TweenStart();
    }
}

void uTween::OnEnable() {
    // Enabling that does not follow PauseTween changes nothing.
    if (!isPaused) {
        return;
    }
    isPaused = false;
    if (!delayPending_) {
        return;
    }
    // Here `delay` is the rest left by PauseTween; when nothing remains, the wait ends at once.
    if (delay > 0) {
        BeginDelay();
    } else {
        EndDelay();
    }
}

// Begins each round, so "onstart" is sent again for every loop.
void uTween::TweenStart() {
    CallBack("onstart");
    // The callback may have ended this tween: CallBack itself disposes of it when the message is
    // not text.
    if (Halted()) {
        return;
    }
    // Conflicts and end points are settled in the first round only. Later rounds reuse the stored
    // points; recomputing them would start from wherever the last round ended.
    if (!loop) {
        ConflictCheck();
        if (Gone()) {
            return;
        }
        GenerateTargets();
    }
    isRunning = true;
}

// Settles what happens when the node already runs a tween of this type. A different method lets
// both run, different arguments end the older one, and equal arguments end this one. A button
// sliding to y 110 and then sent to 100 drops the first slide and continues from its present
// position.
void uTween::ConflictCheck() {
    for (uTween* other : node().GetComponents<uTween>()) {
        if (other == this || other->Gone() || !other->isRunning || other->type != type) {
            continue;
        }
        if (other->method != method) {
            return;
        }
        const ParamMap& theirs = *other->tweenArguments;
        if (theirs.Size() != tweenArguments->Size()) {
            other->Dispose();
            return;
        }
        for (const auto& [key, value] : *tweenArguments) {
            // Identifiers are left out of the comparison of values, as each launch normally has
            // its own.
            if (!theirs.Contains(key) || (key != "id" && theirs.Get(key) != value)) {
                other->Dispose();
                return;
            }
        }
        // The same request is already running: this one gives way.
        Dispose();
    }
}

void uTween::GenerateTargets() {
    if (type != "move") {
        return;
    }
    if (method == "to") {
        if (!tweenArguments->Contains("path")) {
            GenerateMoveToTargets();
        }
    } else if (method == "by" || method == "add") {
        GenerateMoveByTargets();
    }
    // Without an apply method, as with a path, no end points were computed. Such a tween still
    // runs its time and sends its callbacks but moves nothing.
    if (apply == nullptr) {
        return;
    }
    if (const bool* orient = tweenArguments->Get("orienttopath").TryGet<bool>();
        orient != nullptr && *orient) {
        tweenArguments->Set("looktarget", std::make_shared<Point>(point3s[1]));
    }
    // A speed replaces the given time: 300 units at 100 per second take 3 seconds. It needs both
    // end points and so comes after them.
    if (const auto speed = tweenArguments->Get("speed").AsNumber()) {
        time = std::abs(Point::distance(point3s[0], point3s[1])) / *speed;
    }
}

// Slot 0 is the start, 1 the end and 2 the position of the current frame. The end begins as the
// current position, so a request with only y keeps x as it is.
void uTween::GenerateMoveToTargets() {
    const Point current = displayObject->Postion();
    point3s[0] = current;
    point3s[1] = current;
    point3s[2] = Point(0, 0);
    if (tweenArguments->Contains("position")) {
        if (const std::optional<Point> end = PointOf(tweenArguments->Get("position"))) {
            point3s[1] = *end;
        }
    } else {
        WriteCoordinates(*tweenArguments, point3s[1]);
    }
    apply = &uTween::ApplyMoveToTargets;
}

// Adds to the position at the time the tween starts: from (10, 20), an x of 5 ends at (15, 20). An
// amount given as a point takes precedence over x and y.
void uTween::GenerateMoveByTargets() {
    const Point current = displayObject->Postion();
    point3s[0] = point3s[1] = point3s[3] = current;
    if (const auto amount = tweenArguments->Get("amount").AsObject<Point>()) {
        point3s[1] = current + *amount;
    } else {
        if (const auto x = tweenArguments->Get("x").AsNumber()) {
            point3s[1].setX(current.x() + *x);
        }
        if (const auto y = tweenArguments->Get("y").AsNumber()) {
            point3s[1].setY(current.y() + *y);
        }
    }
    displayObject->setPostion(point3s[0]);
    apply = &uTween::ApplyMoveByTargets;
}

void uTween::Update() {
    if (!TargetAlive() || !isRunning || isPaused) {
        return;
    }
    // Forward rounds end at 1 or beyond, reversed ones at 0 or below.
    if (reverse ? percentage > 0 : percentage < 1) {
        TweenUpdate();
    } else {
        TweenComplete();
    }
}

// Applies the percentage reached in the frame before and then advances it, so the first frame
// shows the start. The end itself is applied by TweenComplete.
void uTween::TweenUpdate() {
    if (apply != nullptr) {
        (this->*apply)();
    }
    CallBack("onupdate");
    if (Halted()) {
        return;
    }
    UpdatePercentage();
}

void uTween::UpdatePercentage() {
    const engine::Clock& clock = scene().clock();
    const float delta = useRealTime ? clock.realTime() - lastRealTime : clock.deltaTime();
    runningTime += delta;
    // With a time of 2 and 0.5 s elapsed this is 0.25 forward and 0.75 in reverse. It may pass 0
    // or 1; TweenComplete brings it back.
    percentage = reverse ? 1 - runningTime / time : runningTime / time;
    lastRealTime = clock.realTime();
}

void uTween::ApplyMoveToTargets() {
    const Point& start = point3s[0];
    const Point& end = point3s[1];
    point3s[2].set(ease(start.x(), end.x(), percentage), ease(start.y(), end.y(), percentage));
    // The curve need not reach its end at 1 (easeOutExpo stops 1/1024 short): a move-to lands exactly.
    displayObject->setPostion(percentage == 1 ? end : point3s[2]);
}

void uTween::ApplyMoveByTargets() {
    const Point& start = point3s[0];
    const Point& end = point3s[1];
    point3s[2].set(ease(start.x(), end.x(), percentage), ease(start.y(), end.y(), percentage));
    // Takes the curve's value even at 1, where ApplyMoveToTargets writes the exact end.
    displayObject->setPostion(point3s[2]);
    point3s[3] = point3s[2];
}

void uTween::TweenComplete() {
    isRunning = false;
    // The last step usually overshoots: 1.03 becomes 1 and -0.02 becomes 0, so the final position
    // is computed for an exact end.
    percentage = percentage > 0.5f ? 1.0f : 0.0f;
    if (apply != nullptr) {
        (this->*apply)();
    }
    if (loopType == LoopType::none) {
        // tweenArguments still holds the map after the entry has left the registry, which the last
        // callback relies on.
        Dispose();
    } else {
        TweenLoop();
    }
    // Sent last, so the receiver sees the registry without a finished one-shot tween.
    CallBack("oncomplete");
}

void uTween::TweenLoop() {
    runningTime = 0;
    // A ping-pong keeps the percentage it reached and runs back from there, whereas a plain loop
    // jumps to the start position at once.
    if (loopType == LoopType::pingPong) {
        reverse = !reverse;
    } else {
        percentage = 0;
        if (apply != nullptr) {
            (this->*apply)();
        }
    }
    TweenRestart();
}

void uTween::TweenRestart() {
    // Tells TweenStart to skip the setup; the delay is waited again before each round.
    loop = true;
    if (delay > 0) {
        BeginDelay();
    } else {
        TweenStart();
    }
}

void uTween::LateUpdate() {
    // A tween that waits for its delay or has finished is not running and leaves the rotation
    // alone.
    if (!Gone() && isRunning && type == "move" && tweenArguments->Contains("looktarget")) {
        LookUpdate(node(), *tweenArguments);
    }
}

void uTween::CallBack(const std::string& kind) {
    const ParamMap& args = *tweenArguments;
    // An "ischild" entry silences the callbacks, whatever its value.
    if (!args.Contains(kind) || args.Contains("ischild")) {
        return;
    }
    const std::optional<std::string> message = args.Get(kind).AsString();
    if (!message) {
        engine::Log::Error("uTween Error: Callback method references must be passed as a String!");
        Dispose();
        return;
    }
    // The related entries are built from the callback's name: "onstart" goes with "onstarttarget"
    // and "onstartparams". Without a receiver entry the message goes to the tween's own node.
    const std::string receiverKey = kind + "target";
    engine::Node* receiver = &node();
    if (args.Contains(receiverKey)) {
        // A node, or a behaviour standing for its node; a receiver that is gone hears nothing.
        const Variant& named = args.Get(receiverKey);
        const engine::Behaviour* behaviour = named.AsBehaviour();
        receiver = behaviour != nullptr ? &behaviour->node() : named.AsNode();
    }
    // The parameter is copied: a receiver may change the argument map while it runs.
    const Variant param = args.Get(kind + "params");
    if (receiver != nullptr) {
        receiver->SendMessage(*message, param);
    }
}

}  // namespace Norvane::Core
