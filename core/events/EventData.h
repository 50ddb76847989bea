#pragma once

#include <string>
#include <utility>

#include "engine/base/SharedObject.h"
#include "engine/scene/Variant.h"

namespace Norvane::Core::Events {

// A small payload of an event: either one value, or a number and a text.
class EventData final : public engine::SharedObject {
  public:
    explicit EventData(engine::Variant value) : data(std::move(value)) {}
    EventData(int intData, std::string strData) : int_data(intData), str_data(std::move(strData)) {}

    int int_data = 0;
    std::string str_data;
    engine::Variant data;
};

}  // namespace Norvane::Core::Events
