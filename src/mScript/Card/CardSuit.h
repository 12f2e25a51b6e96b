#pragma once

#include <cstdint>

// Clubs and spades are black, diamonds and hearts red.
enum class CardSuit : int32_t { CLUB = 0, DIAMOND = 1, HEART = 2, SPADE = 3 };

inline bool IsRedSuit(CardSuit suit) {
    return suit == CardSuit::DIAMOND || suit == CardSuit::HEART;
}
