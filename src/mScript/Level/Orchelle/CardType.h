#pragma once

#include <cstdint>

namespace Orchelle {

// Card kinds of the external level editor.
enum class CardType : int32_t {
    Normal = 1,
    RandomNormal = 2,
    AddN = 3,
    Wild = 4,
    NumberChange = 5,
    Bomb = 6,
    Suit = 7,
    NormalFaceUp = 8,
    Panda = 9,
    Bamboo = 10,
    Ice = 11,
    Random = 12,
    Mirror = 13,
    LockCoin = 14,
    Grass = 15,
    Fish = 16,
};

}  // namespace Orchelle
