#pragma once

#include <cstdint>
#include <string>

enum class CardEffectType : int32_t { REEDS = 0, WATER = 1, SAND = 2, DEEP_REEDS = 3, NONE = 4 };

// The member name, as the log lines write it.
std::string CardEffectTypeName(CardEffectType type);
