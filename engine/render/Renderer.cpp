#include "engine/render/Renderer.h"

#include "engine/render/SortingLayer.h"

namespace engine {

Renderer::Renderer() : RenderNode(Kind::Renderer) {}

void Renderer::SetSortingLayerName(std::string name) {
    _layerName = std::move(name);
    _layerValue = -1;
}

int Renderer::sortingLayerValue() const {
    if (_layerValue < 0) _layerValue = SortingLayer::GetLayerValueFromName(_layerName);
    return _layerValue;
}

}  // namespace engine
