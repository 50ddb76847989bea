#pragma once

#include <memory>
#include <utility>

#include "engine/scene/ParamMap.h"
#include "engine/scene/SharedObject.h"

namespace Norvane::Core::Utils {

// The payload of a timer's events: the caller's own parameter map, shared, not copied.
class TimerEvent final : public engine::SharedObject {
  public:
    static constexpr const char* TIMER = "Timer";
    static constexpr const char* TIMER_COMPLETE = "Timer_completed";

    explicit TimerEvent(std::shared_ptr<engine::ParamMap> TimePara) : TimePara(std::move(TimePara)) {}

    std::shared_ptr<engine::ParamMap> TimePara;
};

}  // namespace Norvane::Core::Utils
