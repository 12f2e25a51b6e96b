#pragma once

// Kinds of play progress that the daily tasks count; the numbers are saved.
enum class DailyTaskEventType {
    ClearCard = 0,
    PlayGame = 1,
    WinCoin = 2,
    ClearSpecificNumber = 3,
    ClearSpecificSuit = 4,
    PlayGameInCurrentIsland = 5,
    WinGameInCurrentIsland = 6,
    CollectStar = 7,
    UseWild = 8,
    UseLightning = 9,
    UseSunning = 10,
    CompleteInTimes = 11,
    ReachLevel = 12,
    CompleteCombos = 13,
    TotalStars = 14,
    ThreeStars = 15,
};
