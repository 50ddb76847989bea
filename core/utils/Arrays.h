#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/SharedObject.h"
#include "engine/scene/Variant.h"

namespace Norvane::Core::Utils {

// A list of values with the operations of a script-language array. An element that is a list is an
// Arrays held by shared pointer; copying operations copy such elements one level deep.
class Arrays final : public engine::SharedObject {
  public:
    using List = std::vector<engine::Variant>;
    static constexpr int kToEnd = 10000;

    // row > 0 and col > 0: row lists of col values; row > 0 and col = 0: row values; else empty.
    explicit Arrays(int row = 0, int col = 0, const engine::Variant& value = {});
    explicit Arrays(const List& Value);

    static std::shared_ptr<Arrays> Make(const List& Value = {}) { return std::make_shared<Arrays>(Value); }

    // An index outside the list, or a row that is not a list, logs a line and reads an empty value.
    engine::Variant& Item(int index);
    // Element col of the list stored at row.
    engine::Variant& Item(int row, int col);
    int Count() const { return static_cast<int>(My.size()); }
    int length() const { return Count(); }
    const List& Elements() const { return My; }

    // Whether the very object is an element: shared objects and handles by identity. Plain values
    // (numbers, text) are copies and never the same object.
    bool Contains(const engine::Variant& Value) const;
    void Add(const engine::Variant& value) { My.push_back(value); }
    void push(const engine::Variant& value) { My.push_back(value); }
    // The first position of an equal element, or -1.
    int IndexOf(const engine::Variant& Value) const;
    engine::Variant pop();
    engine::Variant shift();
    // A list value puts its elements at the front in their order; returns the new count.
    int unshift(const engine::Variant& Value);
    void reverse();
    // Descending order: sorted ascending, then reversed.
    void sort();
    List slice(int startIndex = 0, int endIndex = kToEnd) const;
    // Removes and returns up to deleteCount elements at startIndex, then inserts Value there.
    List splice(int startIndex, int deleteCount = 0, const engine::Variant& Value = {});
    void RandomOrder();
    void CopyTo(Arrays& TarAry) const;
    std::shared_ptr<Arrays> Clone() const;
    std::string ToString() const;
    void Dispose() { My.clear(); }

  private:
    // The value itself, or a new list with the same elements when it is a list.
    static engine::Variant CopyOneLevel(const engine::Variant& value);
    void InsertAt(std::size_t position, const engine::Variant& Value);
    List TakeOut(std::size_t position, int deleteCount);

    List My;
};

}  // namespace Norvane::Core::Utils
