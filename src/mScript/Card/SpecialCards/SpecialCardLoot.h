#pragma once

#include <string>

#include "mScript/Card/CardType.h"
#include "mScript/RandomLoot/GenericLootItem.h"

// One weighted special-card template of the deck's table; Kind is the kind its data carries.
struct SpecialCardLoot : GenericLootItem<std::string> {
    CardType Kind = CardType::WILD;
};
