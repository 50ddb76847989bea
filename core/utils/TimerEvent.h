#pragma once

#include <memory>
#include <utility>

#include "core/events/Event.h"
#include "engine/base/SharedObject.h"
#include "engine/scene/ParamMap.h"

namespace Norvane::Core::Utils {

// The payload of a timer's events: the caller's own parameter map, shared, not copied.
class TimerEvent final : public engine::SharedObject {
  public:
    static constexpr const char* TIMER = "Timer";
    static constexpr const char* TIMER_COMPLETE = "Timer_completed";

    explicit TimerEvent(std::shared_ptr<engine::ParamMap> TimePara) : TimePara(std::move(TimePara)) {}

    // The map a timer's event carries; null when it carries none.
    static std::shared_ptr<engine::ParamMap> ParaOf(const Events::Event& e) {
        const auto data = e.data().AsObject<TimerEvent>();
        return data != nullptr ? data->TimePara : nullptr;
    }

    std::shared_ptr<engine::ParamMap> TimePara;
};

}  // namespace Norvane::Core::Utils
