#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "mScript/Level/AreaInfo.h"
#include "mScript/Level/LevelInfo.h"

// Holds every area, the test-group areas and the master levels; answers lookups by index.
// Area files are read on first use, so start-up reads only the campaign's shape.
class AreaInfoManager : public engine::Component {
  public:
    AreaInfoManager();
    ~AreaInfoManager() override;

    static AreaInfoManager* instance;

    // Stand-ins for areas 1, 2 and 3 for test group 2.
    std::vector<std::shared_ptr<::AreaInfo>> testAreaInfos;
    // By area index; an entry stays null until its file has been read (use GetAreaInfo).
    std::vector<std::shared_ptr<::AreaInfo>> areaInfos;
    std::shared_ptr<::AreaInfo> mastherLevel;

    // Reads the campaign's shape from a levels folder; the default is the data assets' "levels".
    bool Load(const std::string& folder);
    // Replaces the data outright (tests and tools).
    void SetAreas(std::vector<std::shared_ptr<::AreaInfo>> areas,
                  std::vector<std::shared_ptr<::AreaInfo>> testAreas, std::shared_ptr<::AreaInfo> master);
    int AreaCount() const { return static_cast<int>(areaInfos.size()); }

    static ::AreaInfo* GetAreaInfo(int i);
    // 0-based over the whole campaign; null past the last level.
    static LevelInfo* GetLevelInfo(int i);
    static ::AreaInfo* MastherLevel();
    static LevelInfo* GetMastherLevelInfo(int i);
    // The current area's data.
    static ::AreaInfo* AreaInfo();
    // The layout text a level deals: its own, or that of the campaign level it names (null when
    // that level does not exist).
    static const std::string* LayoutText(const LevelInfo& info);

  private:
    ::AreaInfo* Area(int i);
    ::AreaInfo* Test(int i);
    ::AreaInfo* Master();
    LevelInfo* CampaignLevel(int i);

    std::string _folder;
    std::vector<int> _levelCounts;  // by area, from the campaign's shape (-1: not given)
};
