#include "engine/render/RenderNode.h"

#include "engine/core/Redraw.h"
#include "engine/render/RenderModule.h"

namespace engine {

RenderNode::RenderNode(Kind kind) : _kind(kind) {
    _asRenderNode = this;
    RenderModule::Register();
    RenderModule::Add(this);
    Redraw::Request();
}

RenderNode::~RenderNode() {
    RenderModule::Remove(this);
    Redraw::Request();
}

}  // namespace engine
