#pragma once

#include <cstdint>

// Where a card lies.
enum class CardPositionInLevel : int32_t { POOL = 0, STOCK = 1, STACK = 2, CARDCASE = 3, NOWHERE = 4 };
