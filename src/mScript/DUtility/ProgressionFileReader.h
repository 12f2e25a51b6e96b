#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mScript/Progression/ProgressionData.h"

// Reads "Save.data" in one streaming pass (the file holds the whole campaign and is read at every
// start) into what the file says, field by field, so a field it lacks can keep its live value.
class ProgressionFileReader {
  public:
    struct LevelPatch {
        std::optional<bool> Locked;
        std::optional<bool> Star[3];  // LevelFinished, LevelOnTime, LevelComboFinished
        std::optional<bool> RedStar[3];
        std::optional<int> TryingTimes;
        std::optional<int> WinningTimes;
        std::optional<int> TotalPlayTimes;

        void ApplyTo(LevelProgressionData& level) const;
    };
    struct AreaPatch {
        std::optional<bool> Locked;
        std::optional<int> CurrentLevelIndex;
        std::vector<LevelPatch> levels;
    };

    // False (with the reason) when the text is not JSON, has no "PersistentData" object or holds a
    // progress record that is not one.
    bool Parse(std::string_view text, std::string& error);

    bool hasProgression = false;
    std::vector<AreaPatch> areaList;
    bool hasMasterArea = false;
    AreaPatch MasterArea;
    std::optional<int> CurrentWorldIndex;
    std::map<int, int> CurrentAreaDict;
    std::vector<int> atlantisLevelProgress;
    std::vector<bool> atlantisArticleProgress;
    // Fields whose numbers were outside the 32-bit range and were brought to its nearest end.
    std::vector<std::string> clampedFields;
};
