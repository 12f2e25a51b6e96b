#pragma once

namespace engine {

// Values as the game's handlers compare them.
enum class GestureState { Possible = 1, Began = 2, Executing = 4, Ended = 8, Failed = 16 };

}  // namespace engine
