#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Variant.h"

namespace engine {

// The named messages a behaviour class answers, in one place:
//
//     bool Receive(std::string_view name, const Variant& param) override {
//         static const MessageTable<Window> kMessages{{"WindowsIn", &Window::WindowsIn}};
//         return kMessages.Dispatch(*this, name, param) || Behaviour::Receive(name, param);
//     }
template <class T>
class MessageTable {
  public:
    using Handler = void (T::*)(const Variant&);

    MessageTable(std::initializer_list<std::pair<std::string, Handler>> entries) : entries_(entries) {}

    bool Dispatch(T& receiver, std::string_view name, const Variant& param) const {
        for (const auto& [entryName, handler] : entries_) {
            if (entryName == name) {
                (receiver.*handler)(param);
                return true;
            }
        }
        return false;
    }

  private:
    std::vector<std::pair<std::string, Handler>> entries_;
};

}  // namespace engine
