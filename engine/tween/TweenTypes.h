#pragma once

#include <cstdint>

namespace engine {

// How a tween with several loops plays each further loop.
enum class LoopType : std::uint8_t {
    Restart,      // from the start again
    Yoyo,         // back and forth
    Incremental,  // each loop goes on from where the last ended
};

// How a rotation tween reaches its end angles.
enum class RotateMode : std::uint8_t {
    Shortest,   // the shortest way to the end rotation, never more than 180 degrees per axis
    Beyond360,  // the full amount between the start and end angles, so 3600 spins ten times
    Add,        // the end angles are added to the start angles
};

enum class PathType : std::uint8_t {
    Linear,  // straight lines between waypoints
    Curved,  // a smooth curve through every waypoint
};

}  // namespace engine
