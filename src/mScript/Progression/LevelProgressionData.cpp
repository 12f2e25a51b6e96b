/*
 * Records the result of a played level, keeps the better of the old and new stars, and passes the
 * gain on to the daily tasks and the player's status. UpdateData takes the level's number and
 * island from the transitor's CurrentLevelInfo, so that must still describe the level just played.
 * Play counters are separate and move only through the two Add methods.
 */
#include "mScript/Progression/LevelProgressionData.h"

#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/DUtility/Singleton.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"

using DUtility::Events::DailyTaskEvent;

void LevelProgressionData::UpdateData(StarStruct newStar, bool newLock, int realTime) {
    PlayerStatusData* status = PlayerStatusData::Instance;
    // With no status record the level counts as a campaign level, so the daily task events still
    // go out.
    const bool master = status != nullptr && status->isMasterLevel;
    const int gain = GetStarCount(newStar);
    if (!master) {
        DailyTaskEvent::Trigger(DailyTaskEventType::CompleteInTimes, 1, realTime);
        DailyTaskEvent::Trigger(DailyTaskEventType::WinGameInCurrentIsland, 1, 0);
        DailyTaskEvent::Trigger(DailyTaskEventType::CollectStar, gain, 0);
        if (gain == 3) DailyTaskEvent::Trigger(DailyTaskEventType::ThreeStars, 1, 0);
    }
    const int old = GetStarCount(Star);
    // An equal count also passes, so the newest set of flags is stored while the total changes by
    // 0. A worse replay changes neither.
    if (gain >= old) {
        SceneTransitor* transitor = Singleton<SceneTransitor>::Instance();
        const LevelInfo* level = transitor != nullptr ? transitor->CurrentLevelInfo : nullptr;
        if (status != nullptr && level != nullptr) {
            // Star still holds the old result here. Storing newStar first would make a first win
            // look already finished, and the campaign index would not advance.
            if (!Star.LevelFinished && !master && status->CurrentFinishedLevelIndex < level->levelIndex) {
                status->CurrentFinishedLevelIndex = level->levelIndex;
                status->CurrentFinishedLevelName = level->IslandName;
                if (StatReporter::Instance != nullptr) StatReporter::Instance->AdjustWin(level->levelIndex);
            }
            if (master && status->CurrentMasterLevel < level->levelIndex) {
                status->CurrentMasterLevel = level->levelIndex;
            }
        }
        Star = newStar;
        if (status != nullptr) status->TotalStars += gain - old;
    }
    // Uses the stored stars, so a level finished earlier stays open even when newLock is true.
    Locked = newLock && !Star.LevelFinished;
}

void LevelProgressionData::AddWinningTimes() {
    // Counts tries since the last win, hence the reset; TotalPlayTimes grows in both methods.
    TryingTimes = 0;
    WinningTimes += 1;
    TotalPlayTimes += 1;
}

void LevelProgressionData::AddTryingTimes() {
    TryingTimes += 1;
    TotalPlayTimes += 1;
}

int LevelProgressionData::GetCurrentStarCount() const {
    return GetStarCount(Star);
}

int LevelProgressionData::GetStarCount(StarStruct star) {
    // One star for each flag, so the result runs from 0 to 3.
    return (star.LevelFinished ? 1 : 0) + (star.LevelOnTime ? 1 : 0) + (star.LevelComboFinished ? 1 : 0);
}
