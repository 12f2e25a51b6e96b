/*
 * Plain rank and suit of one hand card, both zero by default.
 */
#pragma once

#include <cstdint>

namespace Orchelle {

struct GameHandCard {
    int32_t rank = 0;
    int32_t suit = 0;
};

}  // namespace Orchelle
