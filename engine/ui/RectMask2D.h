#pragma once

#include "engine/render/RenderNode.h"

namespace engine {

// Clips what is drawn under it (and where it can be hit) to its rect on screen.
class RectMask2D : public RenderNode {
  public:
    RectMask2D() : RenderNode(Kind::Mask) {}

  protected:
    const std::type_info* quietClass() const override { return &typeid(RectMask2D); }
};

}  // namespace engine
