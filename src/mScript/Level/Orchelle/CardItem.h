/*
 * Plain record of one card on an editor board, which OrchelleTransform::Level2LevelData turns into
 * a card of the layout.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "mScript/Level/Orchelle/CardType.h"

namespace Orchelle {

struct CardItem {
    int32_t id = 0;
    int32_t x = 0;
    int32_t y = 0;
    float rotation = 0.0f;
    int32_t rank = 0;
    int32_t suit = 0;
    std::vector<int32_t> covers;
    CardType type = CardType::Normal;
    int32_t faceUp = 0;
    bool isLadder = false;
};

}  // namespace Orchelle
