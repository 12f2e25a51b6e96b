/*
 * Groups a tutorial document's boards with the hand cards that go with them.
 */
#pragma once

#include <vector>

#include "mScript/Level/Orchelle/CardListTest.h"
#include "mScript/Level/Orchelle/GameHandCard.h"

namespace Orchelle {

struct GameDocumentsTutorial {
    std::vector<CardListTest> Board;
    std::vector<GameHandCard> HandCardList;
};

}  // namespace Orchelle
