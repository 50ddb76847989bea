/*
 * Turns nodes on or off by comparing each list position with the chosen index.
 */
#include "core/display/MultipleView.h"

#include "engine/scene/Node.h"

namespace Norvane::Core::Display {

void MultipleView::init(int index) {
    Index = index;
    SetView(index);
}

void MultipleView::SetView(int Id) {
    Index = Id;
    for (std::size_t i = 0; i < Objects.size(); ++i) {
        // Empty entries are skipped but keep their index.
        if (engine::Node* view = Objects[i].get()) {
            view->SetActive(static_cast<int>(i) == Id);
        }
    }
}

}  // namespace Norvane::Core::Display
