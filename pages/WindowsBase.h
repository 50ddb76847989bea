#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/display/AdapteInterface.h"
#include "engine/base/DesignSpace.h"
#include "engine/input/Key.h"
#include "engine/scene/ParamMap.h"
#include "engine/scene/Variant.h"

namespace Norvane::Core::Display {
class SimpleButton;
}

// The base of every modal window: it takes an id, sits below the camera's portrait offset, plays its
// in-animation (ending in the message "WindowsIn") and, on request, its out-animation (ending in
// "WindowsOut" with the reason given to HideWindow). Derived windows answer the two operations.
class WindowsBase : public Norvane::Core::Display::AdapteInterface {
  public:
    using EaseType = Norvane::Core::Display::Sprite::EaseType;

    enum class AnimType : std::int32_t {
        ScaleFrom_SmallToBig = 0,
        ScaleFrom_BigToSmall = 1,
        MoveFrom_RightToLeft = 2,
        MoveTo_LeftToRight = 3,
        MoveTo_RightToLeft = 4,
        FadeToZeroAndScaleToBiger = 5,
    };
    enum class RegistrationPoint : std::int32_t { left = 0, center = 1 };

    // Ids below this are drawn from the free pool and stay invisible to ContainWindow.
    static constexpr int kAutoIdCount = 20;
    // Windows draw above the pages, in this sorting layer.
    static constexpr const char* kWindowLayer = engine::DesignSpace::kWinLayer;

    WindowsBase() = default;

    int WinId() const { return _win_id; }
    void setWinInAnimType(AnimType value) { _win_inanimtype = value; }
    AnimType WinOutAnimType() const { return _win_outanimtype; }
    void setWinOutAnimType(AnimType value) { _win_outanimtype = value; }
    float WinInTimes() const { return _win_intimes; }
    void setWinInTimes(float value) { _win_intimes = value; }
    float WinInDelays() const { return _win_indelays; }
    void setWinInDelays(float value) { _win_indelays = value; }
    float WinOutTimes() const { return _win_outtimes; }
    void setWinOutTimes(float value) { _win_outtimes = value; }
    float WinOutDelays() const { return _win_outdelays; }
    void setWinOutDelays(float value) { _win_outdelays = value; }
    EaseType easeintype() const { return _easeintype; }
    void setEaseintype(EaseType value);
    EaseType easeouttype() const { return _easeouttype; }
    void setEaseouttype(EaseType value);
    void setRegistrationpoint(RegistrationPoint value) { _registrationpoint = value; }

    // Takes an id (a free one below 20 is drawn at random when Id is below 20), moves the window by the
    // portrait offset and plays the in-animation unless HasPara's "Show" is false; HasPara's
    // "ShowPara" is handed to WindowsIn.
    void Init(int Id = 0, std::shared_ptr<engine::ParamMap> HasPara = nullptr);
    void ShowWindow(const std::string& Para);
    // No reason given hands "" to WindowsOut.
    void HideWindow(const std::optional<std::string>& Type);
    // End of the in-animation and of the out-animation; the base does nothing.
    virtual void WindowsIn(const std::string& para);
    virtual void WindowsOut(const std::string& Type);
    // Frees the id and destroys the window's node.
    void Dispose() override;

    // A key press while this is the topmost open window: a window takes the keys that stand for its
    // buttons and returns whether it used the key; the base takes none.
    virtual bool OnKey(engine::Key key);
    // HideWindow has been asked: the out-animation runs and the window hears no more keys.
    bool isHiding() const { return _win_hiding; }

    static int GetWinNum();
    static bool ContainWindow(int wid);
    // Every id free again, as at start.
    static void FreeAllIds();
    // The free ids below 20, in pool order.
    static const std::vector<int>& FreeIds() { return _win_ids; }

    bool Receive(std::string_view name, const engine::Variant& param) override;

  protected:
    // A modal window (the default) holds back every touch on what lies below it from Init until its
    // node is gone; a window that only passes a message lets them through.
    void setModal(bool value) { _modal = value; }
    // What a key standing for the button does: what a release on the button does (its handlers run),
    // when the button is live, that is shown and armed. Returns whether it was.
    static bool PressButton(Norvane::Core::Display::SimpleButton* button);
    // However the window ends (its own Dispose, a container's disposal of its children, or its node
    // destroyed with the page), its id is given back.
    void OnDestroy() override;

  private:
    void BlockTouchesBelow();
    void ReceiveWindowsIn(const engine::Variant& param);
    void ReceiveWindowsOut(const engine::Variant& param);
    void TakeId(int Id);
    void ReleaseId();
    // The x a slide starts from or ends at: one and a half clip widths for a centred window.
    float SlideDistance() const;
    void Slide(bool in, float x, const std::string& Para);

    int _win_id = 0;
    AnimType _win_inanimtype = AnimType::ScaleFrom_SmallToBig;
    AnimType _win_outanimtype = AnimType::ScaleFrom_BigToSmall;
    float _win_intimes = 0.4f;
    float _win_indelays = 0.0f;
    float _win_outtimes = 0.4f;
    float _win_outdelays = 0.1f;
    static std::vector<int> _win_ids;
    static inline std::vector<int> _winpool;
    EaseType _easeintype = EaseType::easeOutBack;
    EaseType _easeouttype = EaseType::easeInBack;
    RegistrationPoint _registrationpoint = RegistrationPoint::center;
    bool _win_idTaken = false;
    bool _modal = true;
    bool _win_hiding = false;
};
