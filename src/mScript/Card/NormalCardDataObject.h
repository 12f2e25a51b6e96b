#pragma once

#include "mScript/Card/CardRank.h"
#include "mScript/Card/CardSuit.h"

// One of the 52 faces the deck copies onto the card objects it makes.
struct NormalCardDataObject {
    CardRank Rank = CardRank::ACE;
    CardSuit Suit = CardSuit::CLUB;
};
