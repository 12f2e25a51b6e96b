#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Redraw.h"

namespace engine {

// Base of the components the frame's drawing walk looks at, so one cast per component tells
// them apart from game behaviours.
class RenderNode : public Component {
  public:
    // Effect: changes how the renderer or graphic of its object looks; not walked itself.
    enum class Kind : std::uint8_t { Renderer, Graphic, Canvas, CanvasGroup, Mask, Collider, Effect };
    explicit RenderNode(Kind kind);
    ~RenderNode() override;
    Kind nodeKind() const { return _kind; }

  private:
    Kind _kind;
};

}  // namespace engine
