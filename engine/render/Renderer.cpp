/*
 * Sets a renderer's sorting layer by name and finds its index, which stays cached until the name
 * or the list's version changes.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void Renderer::setSortingLayerName(const std::string& name) {
    if (scene().sortingLayers().IndexOf(name) < 0) {
        Log::Warning("unknown sorting layer \"" + name + "\" on node \"" + node().name() + "\"");
        return;
    }
    sortingLayer_ = InternedName(name);
    // List versions start at 1, so 0 makes the next LayerIndex search for the new name.
    layersVersion_ = 0;
    WalkedSettingChanged();
}

int Renderer::WorkOutLayerIndex(const SortingLayers& layers) const {
    // A miss is cached too, as -1.
    layerIndex_ = layers.IndexOf(sortingLayer_);
    layersVersion_ = layers.version();
    return layerIndex_;
}

Material& Renderer::material() {
    if (materials_.empty()) {
        materials_.emplace_back();
    }
    return materials_.front();
}

}  // namespace engine
