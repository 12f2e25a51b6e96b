/*
 * Names the level modes a document can select, with fixed integer values.
 */
#pragma once

#include <cstdint>

namespace Orchelle {

enum class LevelMode : int32_t { Normal = 0, Roll = 1, RollLock = 2, Ladder = 3 };

}  // namespace Orchelle
