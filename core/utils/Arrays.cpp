/*
 * Implements a script-style array over a vector of Variants. Elements that are lists are handled
 * in two opposite ways: the list constructor, slice and CopyTo copy them through CopyOneLevel,
 * while InsertAt opens a list and inserts its elements. splice turns its start into a position,
 * then combines TakeOut and InsertAt.
 */
#include "core/utils/Arrays.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Norvane::Core::Utils {
namespace {

bool HasIdentity(const engine::Variant& value) {
    return value.Is<std::shared_ptr<engine::SharedObject>>() || value.Is<engine::Ref<engine::Node>>() ||
           value.Is<engine::Ref<engine::Behaviour>>();
}

// Numbers by value, texts by their characters; other kinds keep their order.
bool NaturalLess(const engine::Variant& a, const engine::Variant& b) {
    const auto na = a.AsNumber();
    const auto nb = b.AsNumber();
    if (na && nb) {
        return *na < *nb;
    }
    const auto sa = a.AsString();
    const auto sb = b.AsString();
    return sa && sb && *sa < *sb;
}

}  // namespace

Arrays::Arrays(int row, int col, const engine::Variant& value) {
    if (row <= 0) {
        return;
    }
    for (int r = 0; r < row; ++r) {
        // With columns, each row gets a list of its own, so changing one row leaves the others
        // alone.
        My.push_back(col > 0 ? engine::Variant(Make(List(static_cast<std::size_t>(col), value))) : value);
    }
}

Arrays::Arrays(const List& Value) {
    for (const engine::Variant& element : Value) {
        My.push_back(CopyOneLevel(element));
    }
}

// Make runs the list constructor, which calls this for each element, so nested lists are copied at
// every depth. A list must therefore not contain itself.
engine::Variant Arrays::CopyOneLevel(const engine::Variant& value) {
    if (auto list = value.AsObject<Arrays>()) {
        return Make(list->My);
    }
    return value;
}

engine::Variant& Arrays::Item(int index) {
    if (index < 0 || index >= Count()) {
        // One empty value is shared by all lists and reset on each bad index, so a reference to it
        // must not be kept and a value written to it does not last.
        static engine::Variant outside;
        outside = {};
        engine::Log::Error("Arrays: index " + std::to_string(index) + " outside 0.." +
                           std::to_string(Count()));
        return outside;
    }
    return My[static_cast<std::size_t>(index)];
}

engine::Variant& Arrays::Item(int row, int col) {
    if (auto list = Item(row).AsObject<Arrays>()) {
        return list->Item(col);
    }
    return Item(-1);
}

// A number or text gives false here even when IndexOf finds an equal element.
bool Arrays::Contains(const engine::Variant& Value) const {
    return HasIdentity(Value) && std::find(My.begin(), My.end(), Value) != My.end();
}

int Arrays::IndexOf(const engine::Variant& Value) const {
    auto found = std::find(My.begin(), My.end(), Value);
    return found == My.end() ? -1 : static_cast<int>(found - My.begin());
}

engine::Variant Arrays::pop() {
    if (My.empty()) {
        return {};
    }
    engine::Variant last = My.back();
    My.pop_back();
    return last;
}

engine::Variant Arrays::shift() {
    if (My.empty()) {
        return {};
    }
    engine::Variant first = My.front();
    My.erase(My.begin());
    return first;
}

int Arrays::unshift(const engine::Variant& Value) {
    InsertAt(0, Value);
    return Count();
}

void Arrays::reverse() {
    std::reverse(My.begin(), My.end());
}

void Arrays::sort() {
    // The sort keeps equal elements in order and the reversal turns them round, so ties end up in
    // the opposite of their former order.
    std::stable_sort(My.begin(), My.end(), NaturalLess);
    reverse();
}

Arrays::List Arrays::slice(int startIndex, int endIndex) const {
    const int count = Count();
    int from = 0;
    int to = 0;
    // Only this case takes a start counted from the end: of five elements, slice(-2) gives
    // positions 3 and 4.
    if (endIndex >= kToEnd) {
        from = startIndex >= 0 ? startIndex : std::max(0, count + startIndex);
        to = count;
    } else if (endIndex >= 0) {
        // Bounds outside the list give an empty result and are not clamped: of five elements,
        // slice(1, 3) gives positions 1 and 2, slice(1, 6) nothing.
        if (startIndex < 0 || startIndex >= endIndex || endIndex > count) {
            return {};
        }
        from = startIndex;
        to = endIndex;
    } else {
        // A negative end leaves that many elements off: of five, slice(1, -1) gives positions 1 to
        // 3.
        if (startIndex < 0 || count - startIndex - std::abs(endIndex) < 1) {
            return {};
        }
        from = startIndex;
        to = count - std::abs(endIndex);
    }
    List result;
    for (int i = from; i < to; ++i) {
        result.push_back(CopyOneLevel(My[static_cast<std::size_t>(i)]));
    }
    return result;
}

void Arrays::InsertAt(std::size_t position, const engine::Variant& Value) {
    if (auto list = Value.AsObject<Arrays>()) {
        // Copied first, because Value may be this very list and a vector cannot insert a range of
        // its own elements.
        const List elements = list->My;
        My.insert(My.begin() + static_cast<std::ptrdiff_t>(position), elements.begin(), elements.end());
    } else {
        My.insert(My.begin() + static_cast<std::ptrdiff_t>(position), Value);
    }
}

Arrays::List Arrays::TakeOut(std::size_t position, int deleteCount) {
    // position must not exceed the size, or the unsigned subtraction wraps. A negative deleteCount
    // removes nothing, and one reaching past the end stops at the end.
    const std::size_t available = My.size() - position;
    const std::size_t taken = std::min(available, static_cast<std::size_t>(std::max(0, deleteCount)));
    auto first = My.begin() + static_cast<std::ptrdiff_t>(position);
    List removed(first, first + static_cast<std::ptrdiff_t>(taken));
    My.erase(first, first + static_cast<std::ptrdiff_t>(taken));
    return removed;
}

Arrays::List Arrays::splice(int startIndex, int deleteCount, const engine::Variant& Value) {
    const int n = Count();
    if (startIndex >= n) {
        if (!Value.IsEmpty()) {
            InsertAt(My.size(), Value);
        }
        return {};
    }
    if (startIndex >= 0) {
        List removed = TakeOut(static_cast<std::size_t>(startIndex), deleteCount);
        if (!Value.IsEmpty()) {
            InsertAt(static_cast<std::size_t>(startIndex), Value);
        }
        return removed;
    }
    // A negative start counts from the end: with five elements, -2 becomes position 3.
    const int p = n + startIndex;
    if (p < 0) {
        InsertAt(0, Value);
        return {};
    }
    List removed = TakeOut(static_cast<std::size_t>(p), deleteCount);
    // A single value has no settled place here; it goes where a list's elements would.
    if (!Value.IsEmpty()) {
        InsertAt(static_cast<std::size_t>(p), Value);
    }
    return removed;
}

void Arrays::RandomOrder() {
    engine::Random& random = engine::Random::Shared();
    for (std::size_t i = 0; i < My.size(); ++i) {
        const auto j = static_cast<std::size_t>(random.Range(0, Count()));
        std::swap(My[i], My[j]);
    }
}

// Appends to what TarAry already holds. TarAry must be another list, since growing My inside the
// loop could invalidate the loop's iterators.
void Arrays::CopyTo(Arrays& TarAry) const {
    for (const engine::Variant& element : My) {
        TarAry.My.push_back(CopyOneLevel(element));
    }
}

std::shared_ptr<Arrays> Arrays::Clone() const {
    auto copy = std::make_shared<Arrays>();
    CopyTo(*copy);
    return copy;
}

std::string Arrays::ToString() const {
    std::string text;
    // The last element is followed by a comma too: the texts "a" and "b" give "a,b,".
    for (const engine::Variant& element : My) {
        // An empty slot has no text, as a null element in a joined list.
        text += (element.IsEmpty() ? std::string() : element.ToString()) + ",";
    }
    return text;
}

}  // namespace Norvane::Core::Utils
