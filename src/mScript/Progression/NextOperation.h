#pragma once

// What follows the last won level.
enum class NextOperation {
    DoNothing = 0,
    GoToNextLevel = 1,
    GoToNextArea = 2,
    FinishTheWholeGame = 3,
};
