#pragma once

#include <string>

namespace engine {
struct Sprite;
}

// A sprite as data names it (an item's icon, a totem's suit): one of the global set or "atlas/name",
// resolved the way window templates resolve theirs. A name nothing provides gives the labelled
// placeholder.
const engine::Sprite* SpriteByRef(const std::string& ref);
