#pragma once

#include "engine/ui/RectMask2D.h"

namespace engine {

// A graphic-shaped mask, drawn as a clip to the graphic's rect (sprite shapes are not followed).
class Mask : public RectMask2D {
  public:
    bool showMaskGraphic = true;
};

}  // namespace engine
