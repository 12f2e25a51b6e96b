/*
 * Creating or destroying a node requests a redraw, and creating one also ensures RenderModule is
 * registered.
 */
#include "engine/render/RenderNode.h"

#include "engine/core/Redraw.h"
#include "engine/render/RenderModule.h"

namespace engine {

RenderNode::RenderNode(Kind kind) : _kind(kind) {
    _asRenderNode = this;
    RenderModule::Register();
    Redraw::Request();
}

RenderNode::~RenderNode() {
    Redraw::Request();
}

}  // namespace engine
