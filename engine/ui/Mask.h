#pragma once

#include "engine/ui/RectMask2D.h"

namespace engine {

// A graphic-shaped mask, drawn as a clip to the graphic's rect (sprite shapes are not followed).
class Mask : public RectMask2D {
  public:
    bool showMaskGraphic = true;

  protected:
    const std::type_info* quietClass() const override { return &typeid(Mask); }
};

}  // namespace engine
