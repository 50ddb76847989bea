/*
 * Keeps the ids of open windows and drives each window through its animations. Init takes an id,
 * blocks touches if the window is modal, and starts the in-animation; HideWindow starts the
 * out-animation. Each tween ends in a message that Receive turns into a call of the virtual
 * WindowsIn or WindowsOut, which is where derived windows act. The two id lists are shared by all
 * windows: one holds the free low numbers, the other the fixed ids in use.
 */
#include "pages/WindowsBase.h"

#include <algorithm>
#include <numeric>

#include "core/display/CoordinateSystem.h"
#include "core/display/FrameworkSettings.h"
#include "core/display/ScreenAdaptation.h"
#include "core/display/SimpleButton.h"
#include "core/events/MouseEvent.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/input/BoxCollider.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeTween.h"
#include "tween/uTween.h"

using Norvane::Core::uTween;
using Norvane::Core::Display::CoordinateSystem;
using Norvane::Core::Display::FrameworkSettings;
using Norvane::Core::Display::ScreenAdaptation;
using Norvane::Core::Display::Sprite;

namespace {

// A centred window reaches half its width to either side of its x, so it has to travel further
// than a left-anchored one to leave the screen.
constexpr float kCentredSlideFactor = 1.5f;
// The fade of the fade-and-grow exit ends a little before the growth that carries the completion.
constexpr float kFadeLead = 0.05f;
constexpr float kGrownScale = 2;

std::vector<int> AllAutoIds() {
    std::vector<int> ids(WindowsBase::kAutoIdCount);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

}  // namespace

std::vector<int> WindowsBase::_win_ids = AllAutoIds();

// The inherited ease type is overwritten too, so it holds whichever of the two setters ran last;
// the window animations read their own fields instead.
void WindowsBase::setEaseintype(EaseType value) {
    _easeintype = value;
    setEasetype(value);
}

void WindowsBase::setEaseouttype(EaseType value) {
    _easeouttype = value;
    setEasetype(value);
}

void WindowsBase::Init(int Id, std::shared_ptr<engine::ParamMap> HasPara) {
    TakeId(Id);
    if (_modal) {
        BlockTouchesBelow();
    }
    // The offset has to be in place before ShowWindow, since a sliding window comes to rest at the
    // position it has when the tween is asked for.
    if (FrameworkSettings::IsPortrait()) {
        MoveBy(node(), 0, ScreenAdaptation::clip_engine_height);
    }
    std::string Para;
    bool show = true;
    if (HasPara) {
        // A "Show" that is missing or not a bool counts as true. When it is false the window still
        // has its id and its touch block, and ShowWindow can be called later.
        const bool* asked = HasPara->Get("Show").TryGet<bool>();
        show = asked == nullptr || *asked;
        Para = HasPara->Get("ShowPara").AsString().value_or("");
    }
    if (show) {
        ShowWindow(Para);
    }
}

// Below 20 the number asked for is ignored: Init(5) may well yield 13. From 20 up the id is kept
// as given and not checked for duplicates, so two windows with id 25 make two entries. A second
// call on the same window keeps the first id.
void WindowsBase::TakeId(int Id) {
    if (_win_idTaken) {
        engine::Log::Warning("window already has an id");
        return;
    }
    if (Id < kAutoIdCount) {
        // With all 20 ids in use the window still opens, but WinId() stays 0 and the taken flag
        // stays false, so it gives nothing back when it ends.
        if (_win_ids.empty()) {
            engine::Log::Warning("no free window id");
            return;
        }
        const int pick = engine::Random::Shared().Range(0, static_cast<int>(_win_ids.size()));
        _win_id = _win_ids[static_cast<std::size_t>(pick)];
        _win_ids.erase(_win_ids.begin() + pick);
    } else {
        _win_id = Id;
        _winpool.push_back(Id);
    }
    _win_idTaken = true;
}

// Both Dispose and OnDestroy come through here, and the flag makes the second call do nothing.
void WindowsBase::ReleaseId() {
    if (!_win_idTaken) {
        return;
    }
    _win_idTaken = false;
    // The search prevents a double entry after FreeAllIds: if an open window holds 7 and the pool
    // was refilled, 7 is already there when the window closes.
    if (_win_id < kAutoIdCount && std::find(_win_ids.begin(), _win_ids.end(), _win_id) == _win_ids.end()) {
        _win_ids.push_back(_win_id);
    }
    // One entry is erased per window, so an id held by two windows stays listed until both have
    // ended.
    if (const auto held = std::find(_winpool.begin(), _winpool.end(), _win_id); held != _winpool.end()) {
        _winpool.erase(held);
    }
}

void WindowsBase::BlockTouchesBelow() {
    // A modal collider blocks whatever its size, so a window without one of its own gets a plain one.
    auto* collider = node().GetComponent<engine::BoxCollider>();
    if (collider == nullptr) {
        collider = &node().AddComponent<engine::BoxCollider>();
    }
    collider->setModal(true);
    collider->setSortingLayerName(kWindowLayer);
}

// With a clip width of 640 a centred window travels 960 and a left-anchored one 640.
float WindowsBase::SlideDistance() const {
    const float width = CoordinateSystem::Flash_Clip_width;
    return _registrationpoint == RegistrationPoint::center ? kCentredSlideFactor * width : width;
}

void WindowsBase::Slide(bool in, float x, const std::string& Para) {
    const EaseType ease = in ? _easeintype : _easeouttype;
    auto args = uTween::Hash("x", x, "easeType", std::string(Sprite::EaseTypeName(ease)), "time",
                             in ? _win_intimes : _win_outtimes, "delay", in ? _win_indelays : _win_outdelays,
                             "oncomplete", in ? "WindowsIn" : "WindowsOut", "oncompletetarget", node(),
                             "oncompleteparams", Para);
    if (in) {
        uTween::MoveFrom(*this, args);
    } else {
        uTween::MoveTo(*this, args);
    }
}

// Para travels with the tween and comes back as the argument of WindowsIn. A type without a case
// here only logs: no tween starts, so WindowsIn is not called.
void WindowsBase::ShowWindow(const std::string& Para) {
    _win_hiding = false;
    switch (_win_inanimtype) {
        case AnimType::MoveFrom_RightToLeft:
            Slide(true, SlideDistance(), Para);
            break;
        case AnimType::ScaleFrom_SmallToBig:
            engine::NodeTween::ScaleFrom(node(), {0, 0, 0},
                                         {_win_intimes,
                                          std::string(Sprite::EaseTypeName(_easeintype)),
                                          _win_indelays,
                                          "WindowsIn",
                                          {},
                                          Para});
            break;
        default:
            engine::Log::Warning("animation in type not defined");
            break;
    }
}

void WindowsBase::HideWindow(const std::optional<std::string>& Type) {
    // Set at once, before the out delay has passed, so isHiding() is already true while the window
    // still stands still.
    _win_hiding = true;
    const std::string reason = Type.value_or("");
    const engine::NodeTweenOptions shrink{
        _win_outtimes, std::string(Sprite::EaseTypeName(_easeouttype)), _win_outdelays, "WindowsOut", {},
        reason};
    switch (_win_outanimtype) {
        case AnimType::ScaleFrom_BigToSmall:
            engine::NodeTween::ScaleTo(node(), {0, 0, 0}, shrink);
            break;
        case AnimType::MoveTo_LeftToRight:
            Slide(false, SlideDistance(), reason);
            break;
        case AnimType::MoveTo_RightToLeft:
            Slide(false, -SlideDistance(), reason);
            break;
        // Two tweens run together, but only the growth may report the end; clearing the fade's
        // message keeps WindowsOut from running twice. At the default 0.4 seconds the fade lasts
        // 0.35, so the out time has to stay above 0.05.
        case AnimType::FadeToZeroAndScaleToBiger: {
            engine::NodeTweenOptions fade = shrink;
            fade.time = _win_outtimes - kFadeLead;
            fade.onComplete.clear();
            engine::NodeTween::FadeTo(node(), 0, fade);
            engine::NodeTween::ScaleTo(node(), {kGrownScale, kGrownScale, kGrownScale}, shrink);
            break;
        }
        default:
            engine::Log::Warning("animation in type not defined");
            break;
    }
}

void WindowsBase::WindowsIn(const std::string& /*para*/) {}

bool WindowsBase::OnKey(engine::Key /*key*/) {
    return false;
}

bool WindowsBase::PressButton(Norvane::Core::Display::SimpleButton* button) {
    using Norvane::Core::Events::MouseEvent;
    // A null button simply gives false. The hierarchy check is needed because a button can be
    // visible itself while a parent node is switched off.
    if (button == nullptr || !button->visible() || !button->node().activeInHierarchy() ||
        !button->HasListeners(MouseEvent::MOUSE_UP)) {
        return false;
    }
    button->dispatch(MouseEvent::MOUSE_UP);
    return true;
}

void WindowsBase::WindowsOut(const std::string& /*Type*/) {}

void WindowsBase::ReceiveWindowsIn(const engine::Variant& param) {
    WindowsIn(param.AsString().value_or(""));
}

void WindowsBase::ReceiveWindowsOut(const engine::Variant& param) {
    WindowsOut(param.AsString().value_or(""));
}

// The handlers call virtual methods, so a derived window only overrides WindowsIn and WindowsOut
// and needs no message table for them.
bool WindowsBase::Receive(std::string_view name, const engine::Variant& param) {
    static const engine::MessageTable<WindowsBase> kMessages{
        {"WindowsIn", &WindowsBase::ReceiveWindowsIn},
        {"WindowsOut", &WindowsBase::ReceiveWindowsOut},
    };
    return kMessages.Dispatch(*this, name, param) || AdapteInterface::Receive(name, param);
}

void WindowsBase::Dispose() {
    ReleaseId();
    AdapteInterface::Dispose();
}

void WindowsBase::OnDestroy() {
    ReleaseId();
    AdapteInterface::OnDestroy();
}

// Windows still open keep their numbers, so a new window could draw one of them; call this when no
// window is open.
void WindowsBase::FreeAllIds() {
    _win_ids = AllAutoIds();
    _winpool.clear();
}

// Counts fixed ids only: a toast with id 25 and two windows with random ids give 1.
int WindowsBase::GetWinNum() {
    return static_cast<int>(_winpool.size());
}

bool WindowsBase::ContainWindow(int wid) {
    return std::find(_winpool.begin(), _winpool.end(), wid) != _winpool.end();
}
