/*
 * Instantiates the generic loot table with SpecialCardLoot entries and std::string as its second
 * argument, adding nothing itself.
 */
#pragma once

#include <string>

#include "mScript/Card/SpecialCards/SpecialCardLoot.h"
#include "mScript/RandomLoot/GenericLootTable.h"

struct SpecialCardLootTable : GenericLootTable<SpecialCardLoot, std::string> {};
