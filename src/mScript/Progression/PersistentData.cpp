/*
 * Finds the level record that a call is about and applies results to it. The current world selects
 * an area index, the area selects its current level, and the methods without an index follow that
 * path through CurrentArea. The lookups return references into the stored vectors, so writing
 * through them changes the progress itself, and resizing a vector invalidates them. Apart from the
 * one clamped lookup, indexes go to the vectors unchecked and must be in range.
 */
#include "mScript/Progression/PersistentData.h"

#include <algorithm>

#include "engine/core/Time.h"

void PersistentData::Start() {
    engine::Time::SetTargetFrameRate(60);
}

// GetCurrentAreaIndex stores area 0 for a world it has not met, so even a read can change the
// data. That is why this method and its callers are not const.
AreaLocationInfo& PersistentData::CurrentArea() {
    return playerProgresionData
        .areaList[static_cast<std::size_t>(playerProgresionData.GetCurrentAreaIndex())];
}

void PersistentData::UpdateCurrentLevelInfo(bool locked, StarStruct newStar, bool win, int realTime) {
    LevelProgressionData& level = GetCurrentLevelProgression();
    // Stars and lock are updated for a loss as well; only a win touches the counters, so a failed
    // try is not counted here.
    level.UpdateData(newStar, locked, realTime);
    if (win) level.AddWinningTimes();
}

void PersistentData::UpdateCurrentMasterLevelInfo(bool locked, StarStruct newStar, bool win, int realTime) {
    LevelProgressionData& level = GetCurrentMasterLevelProgression();
    level.UpdateData(newStar, locked, realTime);
    if (win) level.AddWinningTimes();
}

LevelProgressionData& PersistentData::GetCurrentLevelProgression() {
    AreaLocationInfo& area = CurrentArea();
    return area.levelProgressionDatas[static_cast<std::size_t>(area.CurrentLevelIndex)];
}

LevelProgressionData& PersistentData::GetCurrentMasterLevelProgression() {
    AreaLocationInfo& master = playerProgresionData.MasterArea;
    return master.levelProgressionDatas[static_cast<std::size_t>(master.CurrentLevelIndex)];
}

LevelProgressionData& PersistentData::GetLevelProgression(int area, int level) {
    return playerProgresionData.areaList[static_cast<std::size_t>(area)]
        .levelProgressionDatas[static_cast<std::size_t>(level)];
}

LevelProgressionData& PersistentData::GetLevelProgressionOfCurrentAreaWithIndex(int index) {
    auto& levels = CurrentArea().levelProgressionDatas;
    const int last = static_cast<int>(levels.size()) - 1;
    // An index past the end gives the last level: with 10 levels, 12 becomes 9. Negative indexes
    // and an empty area are not covered by the clamp.
    return levels[static_cast<std::size_t>(std::min(index, last))];
}

LevelProgressionData& PersistentData::GetMasterLevelProgressionWithIndex(int index) {
    return playerProgresionData.MasterArea.levelProgressionDatas[static_cast<std::size_t>(index)];
}

void PersistentData::SetCurrentMasterLevelIndex(int index) {
    // Stored from zero, and the getter returns it that way: after setting 5, it reads 4.
    playerProgresionData.MasterArea.CurrentLevelIndex = index - 1;
}

int PersistentData::GetCurrentMasterLevelIndex() const {
    return playerProgresionData.MasterArea.CurrentLevelIndex;
}

void PersistentData::SetCurrentLevelIndex(int index) {
    CurrentArea().CurrentLevelIndex = index;
}

int PersistentData::GetCurrentLevelIndex() {
    return CurrentArea().CurrentLevelIndex;
}

std::string PersistentData::GetCurrentAreaName() {
    // Shares its index with areaList, so the names must be in the same order as the areas.
    return playerProgresionData
        .areaNames[static_cast<std::size_t>(playerProgresionData.GetCurrentAreaIndex())];
}

std::string PersistentData::GetCurrentWorldName() const {
    return playerProgresionData.worldNames[static_cast<std::size_t>(playerProgresionData.CurrentWorldIndex)];
}

void PersistentData::SetCurrentWorldIndex(int index) {
    playerProgresionData.CurrentWorldIndex = index;
}

int PersistentData::GetCurrentWorldIndex() const {
    return playerProgresionData.CurrentWorldIndex;
}

void PersistentData::SetCurrentAreaIndex(int index) {
    playerProgresionData.SetCurrentAreaIndex(index);
}

int PersistentData::GetCurrentAreaIndex() {
    return playerProgresionData.GetCurrentAreaIndex();
}

int PersistentData::GetCurrentAreaMaxIndex() {
    // A count of open levels, not an index: with levels 0 to 5 open it gives 6.
    return playerProgresionData.UnlockedLevelCount(playerProgresionData.GetCurrentAreaIndex());
}

int PersistentData::MaxLevel() const {
    return playerProgresionData.MaxLevel();
}

int PersistentData::MaxLevelCost() const {
    const int m = MaxLevel();
    // The first bound is strict and the others inclusive: 3 costs 100, 4 and 10 cost 500, 11 costs
    // 1000 and 61 costs 3000.
    if (m < 4) return 100;
    if (m <= 10) return 500;
    if (m <= 20) return 1000;
    if (m <= 40) return 1500;
    if (m <= 60) return 2500;
    return 3000;
}

int PersistentData::MaxArea() const {
    const auto& areas = playerProgresionData.areaList;
    // Searches from the end, so a locked area in between does not stop it, unlike MaxLevel. A
    // result of 0 can also mean that no area is open.
    for (int i = static_cast<int>(areas.size()) - 1; i >= 0; --i) {
        if (!areas[static_cast<std::size_t>(i)].Locked) return i;
    }
    return 0;
}

bool PersistentData::IsPlayed10() {
    // Standing in a later area is taken as having passed level 10.
    if (GetCurrentAreaIndex() > 0) return true;
    const int m = MaxLevel();
    if (m > 10) return true;
    // Exactly 10 only shows that the tenth level is open, so its own record, at index 9, decides
    // whether it was played.
    if (m != 10) return false;
    const auto& levels = CurrentArea().levelProgressionDatas;
    return levels.size() > 9 && levels[9].TotalPlayTimes > 0;
}

void PersistentData::UnlockLevel(int area, int level) {
    auto& areas = playerProgresionData.areaList;
    auto clear = [](LevelProgressionData& record) {
        // Levels already open are skipped, which keeps their real stars and counts; the others are
        // made to look finished once, with one play and one win.
        if (!record.Locked) return;
        record.Locked = false;
        record.Star.LevelFinished = true;
        record.TotalPlayTimes = 1;
        record.WinningTimes = 1;
    };
    for (int a = 0; a <= area && a < static_cast<int>(areas.size()); ++a) {
        AreaLocationInfo& info = areas[static_cast<std::size_t>(a)];
        info.Locked = false;
        auto& levels = info.levelProgressionDatas;
        // Areas before the target are cleared whole and the target only up to the given level:
        // area 2, level 4 clears all of areas 0 and 1, then levels 0 to 4 of area 2. Values beyond
        // the end are cut to what exists.
        const int last = a < area ? static_cast<int>(levels.size()) - 1
                                  : std::min(level, static_cast<int>(levels.size()) - 1);
        for (int l = 0; l <= last; ++l)
            clear(levels[static_cast<std::size_t>(l)]);
    }
}
