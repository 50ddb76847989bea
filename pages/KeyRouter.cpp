/*
 * Offers a key to the topmost modal window, or to the page when none is open.
 */
#include "pages/KeyRouter.h"

#include "engine/input/BoxCollider.h"
#include "engine/input/Physics2D.h"
#include "engine/scene/Node.h"
#include "pages/PageInterface.h"
#include "pages/WindowsBase.h"

bool KeyRouter::Route(const engine::Scene& scene, PageInterface* page, engine::Key key) {
    if (const engine::BoxCollider* modal = engine::Physics2D::TopmostModal(scene)) {
        // A modal collider whose node has no window still keeps the key from the page.
        WindowsBase* window = modal->node().GetComponent<WindowsBase>();
        return window != nullptr && !window->isHiding() && window->OnKey(key);
    }
    return page != nullptr && page->OnKey(key);
}
