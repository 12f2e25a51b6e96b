#pragma once

#include <cstdint>
#include <string>

enum class CardType : int32_t {
    NORMAL = 0,
    WILD = 1,
    UNLOCKSAND = 2,
    LIGHTNING = 3,
    POPBLACK = 4,
    POPRED = 5,
    FLOWER = 6,
};

// The member name, as the log lines write it.
std::string CardTypeName(CardType type);
