#pragma once

#include "mScript/Progression/StarStruct.h"

// One level's record of the campaign progress.
struct LevelProgressionData {
    bool Locked = true;
    StarStruct Star;
    StarStruct RedStar;
    int TryingTimes = 0;
    int WinningTimes = 0;
    int TotalPlayTimes = 0;

    // The result of the level just played (SceneTransitor's CurrentLevelInfo).
    void UpdateData(StarStruct newStar, bool newLock, int realTime);
    void AddWinningTimes();
    void AddTryingTimes();
    int GetCurrentStarCount() const;
    static int GetStarCount(StarStruct star);
};
