#pragma once

#include <cstdint>
#include <vector>

#include "mScript/Level/CardLevelData.h"

struct Config {
    std::vector<CardLevelData> cards;
    int32_t param = 0;
    std::vector<int32_t> suit;  // ids of the cards that become suit cards
};
