#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mScript/Progression/AreaLocationInfo.h"
#include "mScript/Progression/NextOperation.h"

// The campaign's progress: areas, levels, master levels and the Atlantis track.
struct ProgressionData {
    std::vector<AreaLocationInfo> areaList;
    AreaLocationInfo MasterArea;
    std::vector<std::string> areaNames;
    std::vector<int> atlantisLevelProgress;
    std::vector<bool> atlantisArticleProgress;
    std::map<int, int> CurrentAreaDict;
    int CurrentWorldIndex = 0;
    int NewesetLevelIndex = 0;
    std::vector<std::string> worldNames;
    NextOperation _nextOperation = NextOperation::DoNothing;

    void UnlockNextStage();
    void UnlockNextMasterLevel();
    NextOperation GetNextOperation(bool reset);
    // {plays, wins}
    std::vector<int> GetTotalTimes();
    int GetIslandFinishCount(int index) const;
    int GetIslandStarCollectCount(int index) const;
    // (stars of the area's levels, 3 x its level count)
    std::pair<int, int> GetAreaStars(int areaIndex) const;
    AreaLocationInfo& GetAreaLocationInfoWithIndex(int index);
    int GetCurrentWorldIndex() const { return CurrentWorldIndex; }
    void SetCurrentWorldIndex(int index) { CurrentWorldIndex = index; }
    int GetLevelIndex(int area) const;
    void SetLevelIndex(int area, int level);
    void setCurrentMasterLevelIndex(int index) { MasterArea.CurrentLevelIndex = index; }
    int getCurrentMasterLevelIndex() const { return MasterArea.CurrentLevelIndex; }
    int LevelFromIsland(int level) const;

    // Current area of the current world; a world without an entry first gets 0.
    int GetCurrentAreaIndex();
    void SetCurrentAreaIndex(int index) { CurrentAreaDict[CurrentWorldIndex] = index; }
    // Areas unlocked from area 0 on without a gap.
    int UnlockedAreaRun(int limit) const;
    int UnlockedLevelCount(int area) const;
    int MaxLevel() const;

    // Atlantis track and collection.
    int GetAtlantisLevelPass(int level) const;
    void SetAtlantisLevelPass(int level, int value);
    int GetAtlantisLevelFirstUnPass(int index) const;
    int GetAtlantisLevelPassCount(int index) const;
    int GetAtlantisLevelMaxShowLevel() const;
    int GetAtlantisJigasawCount(int start, int end) const;
    int GetAtlantisJigasawCount(int index) const;
    int GetAtlantisUnPassLevelIndex(int start, int end) const;
    bool GetAtlantisArticleAchieve(int index) const;
    void SetAtlantisArticleAchieve(int index);
    int GetAtlantisArticleFirstUnPass() const;
    int GetAtlantisArticleMaxIndex() const;
    int GetAtlantisArticleAchieveCount() const;
    int GetAtlantisArticleMaxShowIndex() const;
    int GetAtlantisArticleUnlockLevel(int index) const;
    std::string GetAtlantisWorldName(int index) const;

    // Level-number ranges of the five Atlantis worlds, 1-based and inclusive.
    static bool AtlantisWorldRange(int index, int& first, int& last);

  private:
    int LevelCount(int area) const;
    bool LastLevelWon(int area) const;
};
