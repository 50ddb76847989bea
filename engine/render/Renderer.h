#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/DesignSpace.h"
#include "engine/base/InternedName.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

namespace engine {

class FrameOutput;
struct DrawContext;

// The base of everything a node can draw: a sorting layer and order, an enabled flag and a list of
// materials. A node has at most one renderer.
class Renderer : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        enabled_ = enabled;
        WalkedSettingChanged();
    }

    const std::string& sortingLayerName() const { return sortingLayer_.str(); }
    InternedName sortingLayer() const { return sortingLayer_; }
    // The layer's place among `layers`, -1 when they do not list it; worked out again only after the
    // list or the layer has changed.
    int LayerIndex(const SortingLayers& layers) const {
        return layersVersion_ == layers.version() ? layerIndex_ : WorkOutLayerIndex(layers);
    }
    // A name that the scene's sorting layers do not list is refused with a log line.
    void setSortingLayerName(const std::string& name);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) {
        sortingOrder_ = order;
        WalkedSettingChanged();
    }

    // The first material, created when the list is empty.
    Material& material();
    std::vector<Material>& materials() { return materials_; }
    const std::vector<Material>& materials() const { return materials_; }

    // Appends this renderer's draw to the frame.
    virtual void Collect(FrameOutput& frame, const DrawContext& context) const = 0;

  protected:
    Renderer() = default;

  private:
    int WorkOutLayerIndex(const SortingLayers& layers) const;

    bool enabled_ = true;
    InternedName sortingLayer_{DesignSpace::kDefaultLayer};
    mutable int layerIndex_ = -1;
    mutable std::uint64_t layersVersion_ = 0;  // of the list layerIndex_ was found in; 0: none
    int sortingOrder_ = 0;
    std::vector<Material> materials_;
};

}  // namespace engine
