/*
 * Turns the portrait pages set in the template into a checked table and measures how far the
 * player has come towards each portrait. Awake publishes the object as instance and passes the raw
 * pages to SetPages, which fills portraits; the lookups read that table, so they find nothing
 * before then. Progress and Target give two numbers in the same unit, and a task is met once the
 * first reaches the second. GetNewPortraits makes that comparison for portraits whose unlock flag
 * is still unset. The player's numbers come from the PlayerStatusData and PersistentData
 * singletons and count as 0 while those are absent.
 */
#include "mScript/UI/Settings/PortraitManager.h"

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"

PortraitManager* PortraitManager::instance = nullptr;

namespace {
// Registers the reset during static initialisation; the comma expression yields true so that the
// call can initialise a constant.
const bool kRegistered = (engine::StaticReset::Register(&PortraitManager::ResetStatics), true);

VI_TEMPLATE_ENUM(portraitType, {"Journey", portraitType::Journey},
                 {"GoldenJourney", portraitType::GoldenJourney}, {"Islands", portraitType::Islands},
                 {"GoldenIslands", portraitType::GoldenIslands}, {"Master", portraitType::Master});
// A new task needs its name here and a case in Progress, or its progress stays 0; Target needs one
// too if the goal is not simply param1.
VI_TEMPLATE_ENUM(UnlockTaskType, {"none", UnlockTaskType::none}, {"finishLevel", UnlockTaskType::finishLevel},
                 {"loginDays", UnlockTaskType::loginDays}, {"useWild", UnlockTaskType::useWild},
                 {"streakLength", UnlockTaskType::streakLength}, {"finishTimer", UnlockTaskType::finishTimer},
                 {"winGames", UnlockTaskType::winGames}, {"useBooster", UnlockTaskType::useBooster},
                 {"finishQuest", UnlockTaskType::finishQuest}, {"playGames", UnlockTaskType::playGames},
                 {"finishIsland", UnlockTaskType::finishIsland},
                 {"allStarIsland", UnlockTaskType::allStarIsland},
                 {"finishMasterLevel", UnlockTaskType::finishMasterLevel});
VI_TEMPLATE_ENUM(PortraitType, {"Normal", PortraitType::Normal}, {"Golden", PortraitType::Golden});
VI_TEMPLATE_RECORD(PortraitItem, f.Field("id", &PortraitItem::id); f.Field("title", &PortraitItem::title);
                   f.Field("portraitName", &PortraitItem::portraitName);
                   f.Field("context", &PortraitItem::context); f.Field("type", &PortraitItem::type);
                   f.Field("taskType", &PortraitItem::taskType);
                   f.Field("portraitType", &PortraitItem::portraitType);
                   f.Field("param1", &PortraitItem::param1));
VI_TEMPLATE_RECORD(PortraitManager::PortraitPage, f.Field("page", &PortraitManager::PortraitPage::page);
                   f.Field("items", &PortraitManager::PortraitPage::items));
// The template's "portraits" field fills pages, the raw input; the member called portraits is the
// checked table that SetPages builds from it.
VI_TEMPLATE_COMPONENT(PortraitManager, f.Field("portraits", &PortraitManager::pages));

bool IslandTask(UnlockTaskType t) {
    return t == UnlockTaskType::finishIsland || t == UnlockTaskType::allStarIsland;
}

// Gives 0 when the area has no info, so callers need no null check.
int LevelsOfArea(int area) {
    const AreaInfo* info = AreaInfoManager::GetAreaInfo(area);
    return info ? static_cast<int>(info->LevelInfos.size()) : 0;
}

}  // namespace

void PortraitManager::ResetStatics() {
    instance = nullptr;
}

void PortraitManager::Awake() {
    instance = this;
    // Checked once everything it names is there.
    SetPages(pages);
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

// Clears the pointer only if it is still this object's, so destroying an older manager leaves a
// newer one in place.
void PortraitManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Rebuilds the table from nothing. A bad entry is logged and dropped while the rest are kept, so
// later indexes on its page move down by one. Two entries with the same page number are joined in
// order.
void PortraitManager::SetPages(const std::vector<PortraitPage>& pages) {
    portraits.clear();
    std::set<int> ids;
    const AreaInfoManager* areas = AreaInfoManager::instance;
    for (const PortraitPage& page : pages) {
        if (page.page < 0 || page.page >= kPages) {
            engine::Log::Error("Portrait table: page " + std::to_string(page.page) + " is not one of 0 to 4");
            continue;
        }
        std::vector<PortraitItem>& into = portraits[page.page];
        for (const PortraitItem& item : page.items) {
            const std::string which = "Portrait table: portrait " + std::to_string(item.id);
            if (item.id < 1 || item.id > kPortraits) {
                engine::Log::Error(which + " is not one of 1 to 53");
                continue;
            }
            // The first listing of an id wins, across all pages. The id is taken before the area
            // check, so a portrait dropped for its area still counts in the total below and is
            // reported once.
            if (!ids.insert(item.id).second) {
                engine::Log::Error(which + " is listed twice");
                continue;
            }
            // Without an AreaInfoManager the area index cannot be checked, and the portrait is
            // kept.
            if (IslandTask(item.taskType) && areas != nullptr &&
                (item.param1 < 0 || item.param1 >= areas->AreaCount())) {
                engine::Log::Error(which + " asks for area " + std::to_string(item.param1) +
                                   ", which does not exist");
                continue;
            }
            into.push_back(item);
        }
    }
    // Indexing also creates an entry for a page that had none, so portraits ends with one for each
    // page from 0 to kPages - 1. GetNewPortraits relies on this when it uses the map's size as its
    // page limit.
    for (int page = 0; page < kPages; ++page)
        if (portraits[page].empty())
            engine::Log::Error("Portrait table: page " + std::to_string(page) + " is empty");
    if (ids.size() != static_cast<std::size_t>(kPortraits))
        engine::Log::Error("Portrait table: " + std::to_string(ids.size()) + " portraits, not 53");
}

// Null for an unknown page or index. The pointer leads into the table and is good only until
// SetPages runs again.
const PortraitItem* PortraitManager::GetPortraitByPageAndIndex(int page, int index) const {
    const std::vector<PortraitItem>& items = getPortraitItemsByPage(page);
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

const std::vector<PortraitItem>& PortraitManager::getPortraitItemsByPage(int page) const {
    // Static, so the reference returned for an unknown page stays valid after the call.
    static const std::vector<PortraitItem> kNone;
    auto it = portraits.find(page);
    return it == portraits.end() ? kNone : it->second;
}

int PortraitManager::Progress(const PortraitItem& item, PortraitManager* cache) {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return 0;
    // Plays and wins are read together and both stored, so once needNewData is false either can be
    // answered from the cache. While it is true, or with no cache, each call reads the totals
    // again.
    auto totals = [cache](bool wins) {
        if (cache != nullptr && !cache->needNewData)
            return wins ? cache->CacheWinTimes : cache->CachePlayTimes;
        PersistentData* progress = PersistentData::Instance();
        if (progress == nullptr) return 0;
        const std::vector<int> t = progress->playerProgresionData.GetTotalTimes();
        const int plays = t.empty() ? 0 : t[0], won = t.size() < 2 ? 0 : t[1];
        if (cache != nullptr) {
            cache->CachePlayTimes = plays;
            cache->CacheWinTimes = won;
        }
        return wins ? won : plays;
    };
    // The index is checked against the saved progress, whose area list is separate from the one
    // SetPages checks against.
    auto island = [&item](bool stars) {
        PersistentData* progress = PersistentData::Instance();
        if (progress == nullptr) return 0;
        const ProgressionData& p = progress->playerProgresionData;
        if (item.param1 < 0 || item.param1 >= static_cast<int>(p.areaList.size())) return 0;
        return stars ? p.GetIslandStarCollectCount(item.param1) : p.GetIslandFinishCount(item.param1);
    };
    switch (item.taskType) {
        case UnlockTaskType::none:
            return 0;
        case UnlockTaskType::finishLevel:
            return status->CurrentFinishedLevelIndex;
        case UnlockTaskType::loginDays:
            return status->DayInRow;
        case UnlockTaskType::useWild:
            return status->UseWildCount;
        case UnlockTaskType::streakLength:
            return status->MaxStreakLength;
        case UnlockTaskType::finishTimer:
            // All or nothing, with a strict limit: for 120 seconds, a best time of 95 gives 120 of
            // 120, while exactly 120 gives 0.
            return status->MinFinishTime < item.param1 ? item.param1 : 0;
        case UnlockTaskType::winGames:
            return totals(true);
        case UnlockTaskType::useBooster:
            return status->UseBoosterCount;
        case UnlockTaskType::finishQuest:
            return status->FinishQuestCount;
        case UnlockTaskType::playGames:
            return totals(false);
        case UnlockTaskType::finishIsland:
            return island(false);
        case UnlockTaskType::allStarIsland:
            return island(true);
        case UnlockTaskType::finishMasterLevel:
            return status->CurrentMasterLevel;
    }
    return 0;
}

int PortraitManager::Target(const PortraitItem& item) {
    if (item.taskType == UnlockTaskType::finishIsland) return LevelsOfArea(item.param1);
    // Three stars a level: an area of 12 levels asks for 36.
    if (item.taskType == UnlockTaskType::allStarIsland) return 3 * LevelsOfArea(item.param1);
    return item.param1;
}

int PortraitManager::GetCurrentProcessByPageAndIndex(int page, int index) {
    const PortraitItem* item = GetPortraitByPageAndIndex(page, index);
    return item ? Progress(*item, this) : 0;
}

int PortraitManager::GetTargetByPageAndIndex(int page, int index) const {
    const PortraitItem* item = GetPortraitByPageAndIndex(page, index);
    return item ? Target(*item) : 0;
}

// Returns {page, index} pairs, not ids, in page order. It sets no flags, so a portrait is found
// again on each call until its flag is set elsewhere.
std::vector<std::array<int, 2>> PortraitManager::GetNewPortraits() {
    std::vector<std::array<int, 2>> found;
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return found;
    const int pages = static_cast<int>(portraits.size());
    for (int page = 0; page < pages; ++page) {
        const std::vector<PortraitItem>& items = getPortraitItemsByPage(page);
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const PortraitItem& item = items[static_cast<std::size_t>(i)];
            const auto flag = static_cast<std::size_t>(item.id - 1);
            // Ids start at 1 and flags at 0, so portrait 7 uses flag 6. A flag list too short to
            // hold the portrait counts it as locked.
            const bool unlocked = flag < status->PortraitIsUnLock.size() && status->PortraitIsUnLock[flag];
            // A task of none has progress 0, so it is met at once when param1 is 0.
            if (!unlocked && Progress(item, this) >= Target(item)) found.push_back({page, i});
        }
    }
    return found;
}
