/*
 * Sets the renderer's sorting layer once, in Start; an object without a renderer is left alone.
 */
#include "mScript/ChangeSortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

void ChangeSortingLayer::Start() {
    if (auto* r = GetComponent<engine::Renderer>()) r->SetSortingLayerName(NewSortingLayer);
}
