/*
 * Finds areas and levels by index, reading area files only when they are first needed. Load reads
 * just the campaign's shape, and Area, Test and Master then fill their slots from disk. The static
 * getters work through the one current instance and return null without it. GetLevelInfo applies
 * the player's test group, whereas CampaignLevel ignores it, so a master level's borrowed layout
 * is the same for every player.
 */
#include "mScript/AreaInfoManager.h"

#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/Level/LevelAssetReader.h"
#include "mScript/Level/LevelLoader.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"

using engine::Files;
using engine::Json;

AreaInfoManager* AreaInfoManager::instance = nullptr;

namespace {
engine::StaticReset::Registrar resetInstance{[] { AreaInfoManager::instance = nullptr; }};
}

AreaInfoManager::AreaInfoManager() {
    instance = this;
    // LayoutText is static and checks the instance itself, so it can stay registered after this
    // manager is gone.
    LevelLoader::SetLayoutSource(&AreaInfoManager::LayoutText);
    Load(Files::Combine(engine::Paths::assetsPath(), "levels"));
}

AreaInfoManager::~AreaInfoManager() {
    if (instance == this) instance = nullptr;
}

// Releases every area held so far, so raw pointers handed out earlier may dangle afterwards. On
// failure it returns false and the area lists stay empty.
bool AreaInfoManager::Load(const std::string& folder) {
    _folder = folder;
    areaInfos.clear();
    testAreaInfos.clear();
    mastherLevel.reset();
    _levelCounts.clear();
    std::string text;
    nlohmann::json shape;
    if (!Files::ReadAllText(Files::Combine(folder, "campaign.json"), text) || !Json::TryParse(text, shape)) {
        engine::Log::Error("Cannot read the campaign in " + folder);
        return false;
    }
    auto areas = shape.find("areas");
    if (areas != shape.end() && areas->is_array()) {
        areaInfos.resize(areas->size());
        // A missing count is stored as -1, meaning unknown; CampaignLevel then reads that area to
        // count its levels.
        for (const auto& area : *areas)
            _levelCounts.push_back(area.is_object() ? Json::Get<int>(area, "levels", -1) : -1);
    }
    // Three slots, standing in for campaign areas 1 to 3.
    testAreaInfos.resize(3);
    return true;
}

// Takes ready-made areas in place of files. The cleared folder turns off reading from disk, so a
// null slot stays null, and the cleared counts make CampaignLevel count the real levels.
void AreaInfoManager::SetAreas(std::vector<std::shared_ptr<::AreaInfo>> areas,
                               std::vector<std::shared_ptr<::AreaInfo>> testAreas,
                               std::shared_ptr<::AreaInfo> master) {
    _folder.clear();
    areaInfos = std::move(areas);
    testAreaInfos = std::move(testAreas);
    mastherLevel = std::move(master);
    _levelCounts.clear();
}

::AreaInfo* AreaInfoManager::Area(int i) {
    if (i < 0 || i >= AreaCount()) return nullptr;
    auto& slot = areaInfos[i];
    // A slot still null after a failed read is tried again on the next call.
    if (slot == nullptr && !_folder.empty())
        slot = LevelAssetReader::ReadAreaFile(
            Files::Combine(_folder, "areas/area" + std::to_string(i) + ".json"));
    return slot.get();
}

::AreaInfo* AreaInfoManager::Test(int i) {
    if (i < 0 || i >= static_cast<int>(testAreaInfos.size())) return nullptr;
    auto& slot = testAreaInfos[i];
    // Slots count from 0 but file names from 1, so Test(0) reads testarea1.json.
    if (slot == nullptr && !_folder.empty())
        slot = LevelAssetReader::ReadAreaFile(
            Files::Combine(_folder, "testareas/testarea" + std::to_string(i + 1) + ".json"));
    return slot.get();
}

::AreaInfo* AreaInfoManager::Master() {
    if (mastherLevel != nullptr || _folder.empty()) return mastherLevel.get();
    std::string text;
    const std::string path = Files::Combine(_folder, "master.json");
    // A master level may deal the layout of a campaign level (1-based "layoutOf"). Only the
    // reference is kept: the level's text is read when it is dealt, so showing the master levels
    // does not read every area of the campaign.
    if (Files::ReadAllText(path, text))
        mastherLevel = LevelAssetReader::ReadAreaText(text, [](const nlohmann::json& j, LevelInfo& info) {
            // A level with its own text ignores the reference; 0 means there is none.
            if (info.LevelDataText.empty()) info.layoutOf = Json::Get<int>(j, "layoutOf", 0);
        });
    if (mastherLevel == nullptr) {
        engine::Log::Warning("Cannot read area data " + path);
        // An empty area fills the slot, so the failure is logged once and the file is not read
        // again.
        mastherLevel = std::make_shared<::AreaInfo>();
    }
    return mastherLevel.get();
}

// Returns the level's own text, even if empty, when it borrows nothing, and null when the borrowed
// level cannot be found. Only one step is followed: a layoutOf on the borrowed level is not looked
// at.
const std::string* AreaInfoManager::LayoutText(const LevelInfo& info) {
    if (!info.LevelDataText.empty() || info.layoutOf <= 0) return &info.LevelDataText;
    // layoutOf counts from 1 and CampaignLevel from 0, so a value of 1 means level index 0.
    const LevelInfo* from = instance != nullptr ? instance->CampaignLevel(info.layoutOf - 1) : nullptr;
    return from != nullptr ? &from->LevelDataText : nullptr;
}

// The walk of GetLevelInfo over the campaign's own areas, whatever the player's test group. The
// campaign's shape gives each area's level count, so only the area holding the level is read.
LevelInfo* AreaInfoManager::CampaignLevel(int i) {
    if (i < 0) return nullptr;
    for (int a = 0; a < AreaCount(); ++a) {
        // The stored count serves only while the area is unread; once loaded, its real size is
        // used.
        const bool known =
            areaInfos[a] == nullptr && a < static_cast<int>(_levelCounts.size()) && _levelCounts[a] >= 0;
        ::AreaInfo* area = known ? nullptr : Area(a);
        const int count =
            known ? _levelCounts[a] : (area != nullptr ? static_cast<int>(area->LevelInfos.size()) : 0);
        // With counts 10, 20 and 30, index 25 skips area 0, becomes 15, and falls in area 1, the
        // only file read.
        if (i < count) {
            if (known) area = Area(a);
            const int have = area != nullptr ? static_cast<int>(area->LevelInfos.size()) : 0;
            // The file may hold fewer levels than the campaign states, so the index is checked
            // again against the loaded list.
            return i < have ? area->LevelInfos[i].get() : nullptr;
        }
        i -= count;
    }
    return nullptr;
}

::AreaInfo* AreaInfoManager::GetAreaInfo(int i) {
    if (instance == nullptr) return nullptr;
    const PlayerStatusData* player = PlayerStatusData::Instance;
    // In test group 2, areas 1 to 3 come from test slots 0 to 2, so area 2 is Test(1). Area 0 and
    // those after 3 are shared by all groups.
    if (i >= 1 && i <= 3 && player != nullptr && player->TestLevel_21_80 == 2) return instance->Test(i - 1);
    return instance->Area(i);
}

LevelInfo* AreaInfoManager::GetLevelInfo(int i) {
    if (instance == nullptr || i < 0) return nullptr;
    for (int a = 0; a < instance->AreaCount(); ++a) {
        ::AreaInfo* area = GetAreaInfo(a);
        // Sizes come from loaded areas because a test area may differ in length from the one it
        // replaces. This reads every area up to the one holding the level, and an unreadable area
        // counts as having no levels.
        const int count = area != nullptr ? static_cast<int>(area->LevelInfos.size()) : 0;
        if (i < count) return area->LevelInfos[i].get();
        i -= count;
    }
    return nullptr;
}

::AreaInfo* AreaInfoManager::MastherLevel() {
    return instance != nullptr ? instance->Master() : nullptr;
}

LevelInfo* AreaInfoManager::GetMastherLevelInfo(int i) {
    ::AreaInfo* master = MastherLevel();
    if (master == nullptr || i < 0 || i >= static_cast<int>(master->LevelInfos.size())) return nullptr;
    return master->LevelInfos[i].get();
}

::AreaInfo* AreaInfoManager::AreaInfo() {
    PersistentData* data = PersistentData::Instance();
    if (data == nullptr) return nullptr;
    return GetAreaInfo(data->GetCurrentAreaIndex());
}
