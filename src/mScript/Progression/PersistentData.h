#pragma once

#include <string>

#include "mScript/DUtility/Singleton.h"
#include "mScript/Progression/ProgressionData.h"

// The scene object holding the campaign progress, saved as "Save.data". Operations work on the
// current world's current area unless given an index.
class PersistentData : public Singleton<PersistentData> {
  public:
    ProgressionData playerProgresionData;
    int TotalStars = 0;

    bool EnterGameStatus() const { return _enterGameStatus; }
    void SetEnterGameStatus(bool value) { _enterGameStatus = value; }

    void UpdateCurrentLevelInfo(bool locked, StarStruct newStar, bool win, int realTime);
    void UpdateCurrentMasterLevelInfo(bool locked, StarStruct newStar, bool win, int realTime);
    LevelProgressionData& GetCurrentLevelProgression();
    LevelProgressionData& GetCurrentMasterLevelProgression();
    LevelProgressionData& GetLevelProgression(int area, int level);
    LevelProgressionData& GetLevelProgressionOfCurrentAreaWithIndex(int index);
    LevelProgressionData& GetMasterLevelProgressionWithIndex(int index);
    // The argument is the master level's 1-based number.
    void SetCurrentMasterLevelIndex(int index);
    int GetCurrentMasterLevelIndex() const;
    void SetCurrentLevelIndex(int index);
    int GetCurrentLevelIndex();
    std::string GetCurrentAreaName();
    std::string GetCurrentWorldName() const;
    void SetCurrentWorldIndex(int index);
    int GetCurrentWorldIndex() const;
    void SetCurrentAreaIndex(int index);
    int GetCurrentAreaIndex();
    int GetCurrentAreaMaxIndex();
    int MaxLevel() const;
    int MaxLevelCost() const;
    int MaxArea() const;
    bool IsPlayed10();
    // Debug tool of the options page.
    void UnlockLevel(int area, int level);

  protected:
    void Start() override;

  private:
    AreaLocationInfo& CurrentArea();
    bool _enterGameStatus = false;
};
