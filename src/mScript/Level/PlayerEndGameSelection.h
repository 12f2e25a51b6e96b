#pragma once

// How the player left the last level.
enum class PlayerEndGameSelection {
    Normal = 0,
    Replay = 1,
    Next = 2,
};
