#include "engine/render/RenderNode.h"

#include "engine/render/RenderModule.h"

namespace engine {

RenderNode::RenderNode(Kind kind) : _kind(kind) {
    RenderModule::Register();
    RenderModule::Add(this);
}

RenderNode::~RenderNode() {
    RenderModule::Remove(this);
}

}  // namespace engine
