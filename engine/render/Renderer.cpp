/*
 * Holds a drawable's sort keys; a changed layer name drops the cached layer value, and the next
 * read looks it up again.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Redraw.h"
#include "engine/render/SortingLayer.h"

namespace engine {

Renderer::Renderer() : RenderNode(Kind::Renderer) {}

void Renderer::SetSortingLayerName(std::string name) {
    if (name == _layerName) return;
    _layerName = std::move(name);
    _layerValue = -1;
    Redraw::Request();
}

void Renderer::SetSortingOrder(int order) {
    Redraw::Set(_order, order);
}

int Renderer::sortingLayerValue() const {
    // A negative result is not kept, so the next call asks again.
    if (_layerValue < 0) _layerValue = SortingLayer::GetLayerValueFromName(_layerName);
    return _layerValue;
}

}  // namespace engine
