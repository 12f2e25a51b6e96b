#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One table card of a layout.
struct CardLevelData {
    std::vector<int32_t> covers;  // ids of the cards lying on this one; empty or {-1} for none
    int32_t faceUp = 0;
    int32_t id = 0;
    float rotation = 0.0f;
    std::string type;
    int32_t rank = 0;
    std::string suit;
    int32_t sandLocked = -1;
    int32_t waterLocked = -1;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
