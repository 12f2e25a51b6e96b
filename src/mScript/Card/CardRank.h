#pragma once

#include <cstdint>

// SUIT marks a suit card: a suit and no rank, matched by suit alone.
enum class CardRank : int32_t {
    ACE = 0,
    TWO = 1,
    TRHEE = 2,
    FOUR = 3,
    FIVE = 4,
    SIX = 5,
    SEVEN = 6,
    EIGHT = 7,
    NINE = 8,
    TEN = 9,
    JACK = 10,
    QUEEN = 11,
    KING = 12,
    SUIT = 13,
};
