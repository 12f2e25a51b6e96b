#pragma once

#include <string>

#include "engine/core/Component.h"

// Holds the card theme in use (the name of its sprite atlas).
class Theme : public engine::Component {
  public:
    std::string currentCardTheme;

    const std::string& LoadCurrentCardTheme() const { return currentCardTheme; }
};
