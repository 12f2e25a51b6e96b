/*
 * Pairs a document's level mode with its hand card count.
 */
#pragma once

#include <cstdint>

#include "mScript/Level/Orchelle/LevelMode.h"

namespace Orchelle {

struct GameSetting {
    LevelMode gameModel = LevelMode::Normal;
    int32_t handCardCount = 0;
};

}  // namespace Orchelle
