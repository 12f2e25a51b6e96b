#pragma once

#include <cstdint>

// When a level's specific deal and tutorial apply.
enum class RepeatType : int32_t {
    RepeatTillWin = 0,
    RepeatTillFinish = 1,
};
