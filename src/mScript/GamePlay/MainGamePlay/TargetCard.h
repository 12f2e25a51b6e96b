#pragma once

#include <string>

// One target of the master sequence; an empty field or 0 asks for anything.
struct TargetCard {
    std::string Suit;   // "SPADE", "CLUB", "DIAMOND", "HEART"
    std::string Color;  // "r" or "b"
    int Num = 0;        // 1 (Ace) .. 13 (King)
};
