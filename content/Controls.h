#pragma once

#include <type_traits>

#include "content/DesignUnits.h"
#include "core/display/MovieClip.h"
#include "core/display/SimpleButton.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace content {

// The pieces pages are built from: pictures of the baked art and buttons of its three-frame strips.
class Controls {
  public:
    // The baked buttons hold three frames in a row: up, down, over.
    static constexpr int kButtonFrames = 3;

    // A picture of an atlas region, width x height design units, centred on the node.
    static engine::SpriteRenderer& AddPicture(engine::Node& node, const char* atlas, const char* region,
                                              float width, float height, const char* layer, int order) {
        return AddPicture(node, atlas, region, DesignSize(width, height), layer, order);
    }
    // The same with its size in world units.
    static engine::SpriteRenderer& AddPicture(engine::Node& node, const char* atlas, const char* region,
                                              engine::Vec2 size, const char* layer, int order);

    // A button of the ui art at (x, y) of the design, its picture a clip of its frames that the button
    // shows pressed and released; a T that is no button shows the up frame.
    template <class T>
    static T& AddButton(engine::Node& page, const char* region, float width, float height, float x, float y,
                        const char* layer, int order = 0) {
        engine::Node& node = page.scene().CreateNode(region, &page);
        node.AddComponent<engine::BoxCollider>(DesignSize(width, height));
        auto& button = node.AddComponent<T>();
        engine::Node& picture = node.scene().CreateNode("picture", &node);
        AddPicture(picture, "ui", region, width, height, layer, order);
        auto& clip = picture.AddComponent<Norvane::Core::Display::MovieClip>();
        if constexpr (std::is_base_of_v<Norvane::Core::Display::SimpleButton, T>) {
            button._button_display = &clip;
            button._button_movie_col = kButtonFrames;
        } else {
            clip.init(1, kButtonFrames, false, false);
        }
        button.SetFlashPostion(x, y);
        return button;
    }
};

}  // namespace content
