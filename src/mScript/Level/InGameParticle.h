#pragma once

#include <cstdint>

// Weather drawn over the table.
enum class InGameParticle : int32_t {
    None = 0,
    Snow = 1,
};
