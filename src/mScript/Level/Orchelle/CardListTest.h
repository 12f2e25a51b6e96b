#pragma once

#include <vector>

#include "mScript/Level/Orchelle/CardItem.h"
#include "mScript/Level/Orchelle/LockItem.h"
#include "mScript/Level/Orchelle/Pair.h"

namespace Orchelle {

// One board of a document.
struct CardListTest {
    std::vector<CardItem> CardList;
    std::vector<LockItem> LockList;
    std::vector<Pair> PairList;
};

}  // namespace Orchelle
