#pragma once

#include <vector>

#include "mScript/Level/HandCardData.h"

// A level's fixed stock; the first entry is the first card turned.
struct HandLevelData {
    std::vector<HandCardData> HandCards;
};
