/*
 * Stands in for a game page by storing messages instead of acting on them. Receive finds the name
 * in a table of four handlers, and each handler appends its name and param to calls. Names()
 * reduces that list to the names, in the order received.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/MessageTable.h"
#include "engine/scene/Variant.h"
#include "pages/PageInterface.h"

namespace boardgametest {

// A game page double: answers the page operations that the board's views call by message and
// records every call, in order.
class RecordingPage : public PageInterface {
  public:
    struct Call {
        std::string name;
        engine::Variant param;
    };

    bool Receive(std::string_view name, const engine::Variant& param) override {
        // Built once, on the first call, and shared by all pages: it holds member pointers, and
        // Dispatch is given the object to call them on.
        static const engine::MessageTable<RecordingPage> kMessages{
            {"selectTile", &RecordingPage::selectTile},
            {"showExpAtPos", &RecordingPage::showExpAtPos},
            {"RemoveTile", &RecordingPage::RemoveTile},
            {"SufferComplete", &RecordingPage::SufferComplete}};
        // PageInterface is asked only when the table has no match, and such a message is not
        // recorded in calls.
        return kMessages.Dispatch(*this, name, param) || PageInterface::Receive(name, param);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Call& call : calls) {
            names.push_back(call.name);
        }
        return names;
    }

    std::vector<Call> calls;

  private:
    void selectTile(const engine::Variant& param) { calls.push_back({"selectTile", param}); }
    void showExpAtPos(const engine::Variant& param) { calls.push_back({"showExpAtPos", param}); }
    void RemoveTile(const engine::Variant& param) { calls.push_back({"RemoveTile", param}); }
    void SufferComplete(const engine::Variant& param) { calls.push_back({"SufferComplete", param}); }
};

}  // namespace boardgametest
