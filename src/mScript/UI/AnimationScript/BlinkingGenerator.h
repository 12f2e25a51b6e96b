#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Holds a blinking sprite and an image to copy; it does nothing by itself.
class BlinkingGenerator : public engine::Component {
  public:
    std::string blinkingSprite;
    engine::Ref<engine::Image> ImageTemplate;
};
