/*
 * Links two ropes of a board by their integer ids.
 */
#pragma once

#include <cstdint>

namespace Orchelle {

struct Pair {
    int32_t rope1ID = 0;
    int32_t rope2ID = 0;
};

}  // namespace Orchelle
