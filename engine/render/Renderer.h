#pragma once

#include <string>

#include "engine/render/RenderNode.h"

namespace engine {

class DrawContext;

// A world-space drawable sorted by layer and order (sprites, particles, skeletons). Subclasses add
// their geometry in Draw, in world coordinates through the context.
class Renderer : public RenderNode {
  public:
    Renderer();

    const std::string& sortingLayerName() const { return _layerName; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return _order; }
    void SetSortingOrder(int order);
    int sortingLayerValue() const;

    virtual void Draw(DrawContext& ctx) = 0;

  private:
    std::string _layerName = "Default";
    int _order = 0;
    mutable int _layerValue = -1;
};

}  // namespace engine
