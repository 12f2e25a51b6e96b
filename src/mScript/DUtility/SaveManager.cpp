#include "mScript/DUtility/SaveManager.h"

#include <algorithm>
#include <memory>

#include "Task/DailyTaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/SaveJson.h"
#include "mScript/Lottery/LotteryBoxController.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/PlayerData/PlayerStatusFields.h"
#include "mScript/Progression/PersistentData.h"

using nlohmann::json;

namespace DUtitlity {

engine::Ref<SaveManager> SaveManager::_instance;

namespace {

const bool kRegistered = (engine::StaticReset::Register(&SaveManager::ResetStatics), true);

int Clamp(int value, int count) {
    return count <= 0 ? 0 : std::clamp(value, 0, count - 1);
}

}  // namespace

void SaveManager::ResetStatics() {
    _instance.reset();
}

SaveManager* SaveManager::Instance() {
    return _instance.get();
}

void SaveManager::SetInstance(SaveManager* manager) {
    _instance = engine::Ref<SaveManager>(manager);
}

std::string SaveManager::SavePath(const std::string& fileName) {
    return engine::Files::Combine(engine::Paths::persistentDataPath(), fileName);
}

// A second manager must never merge the disk copy over the live records, so the check comes first.
void SaveManager::Awake() {
    if (_instance && _instance.get() != this) {
        engine::Log::Warning("Duplicate SaveManager, Destroying new one");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    _instance = engine::Ref<SaveManager>(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    LoadAll();
}

void SaveManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void SaveManager::OnApplicationQuit() {
    SaveAll();
}

PlayerStatusData* SaveManager::Status() {
    if (!PlayerStatusDataRef) PlayerStatusDataRef = PlayerStatusData::Instance;
    return PlayerStatusDataRef.get();
}

PersistentData* SaveManager::Progress() {
    if (!persistentDataRef) persistentDataRef = Singleton<PersistentData>::Instance();
    return persistentDataRef.get();
}

::LotteryBoxController* SaveManager::Lottery() {
    if (!LotteryBoxController)
        LotteryBoxController = engine::GameObject::FindObjectOfType<::LotteryBoxController>();
    return LotteryBoxController.get();
}

DailyTaskManager* SaveManager::Tasks() {
    if (!DailyTaskManagerRef) DailyTaskManagerRef = DailyTaskManager::Instance;
    return DailyTaskManagerRef.get();
}

// --- files ---

bool SaveManager::ReadEntry(const std::string& fileName, json& entry) {
    const std::string path = SavePath(fileName);
    if (!engine::Files::FileExists(path)) return false;
    std::string text;
    json root;
    std::string error;
    const bool read = engine::Files::ReadAllText(path, text);
    if (read && engine::Json::TryParse(text, root, &error) && root.is_object()) {
        auto it = root.find(PersistentDataKey);
        if (it != root.end() && it->is_object()) {
            entry = std::move(*it);
            return true;
        }
        error = "no \"PersistentData\" entry";
    }
    // Never overwrite what cannot be read: keep it aside and go on with the defaults.
    const std::string aside = engine::Files::SetAside(path);
    engine::Log::Warning(fileName + " could not be read (" + (read ? error : "read failed") + "); kept as " +
                         (aside.empty() ? path : aside) + ", defaults used");
    return false;
}

void SaveManager::WriteEntry(const std::string& fileName, json entry) {
    json root = json::object();
    root[PersistentDataKey] = std::move(entry);
    if (!engine::Files::WriteAllText(SavePath(fileName), engine::Json::Dump(root))) {
        engine::Log::Warning(fileName + " could not be written");
    }
}

// --- saving ---

void SaveManager::SaveAll() {
    SavePlayerData();
    SavePersistentData();
    SaveLotteryData();
    SaveDailyTaskData();
}

void SaveManager::SavePlayerData() {
    PlayerStatusData* status = Status();
    if (status == nullptr) return;
    json o = json::object();
#define SAVE_STATUS_FIELD(f) o[#f] = SaveJson::Write(status->f);
    PLAYER_STATUS_COPY_FIELDS(SAVE_STATUS_FIELD)
    PLAYER_STATUS_OTHER_FIELDS(SAVE_STATUS_FIELD)
#undef SAVE_STATUS_FIELD
    WriteEntry(PlayerStatusSaveName, std::move(o));
}

void SaveManager::SavePersistentData() {
    PersistentData* progress = Progress();
    if (progress == nullptr) return;
    json o = json::object();
    o["playerProgresionData"] = SaveJson::Write(progress->playerProgresionData);
    o["TotalStars"] = progress->TotalStars;
    WriteEntry(SaveFileName, std::move(o));
}

void SaveManager::SaveLotteryData() {
    ::LotteryBoxController* lottery = Lottery();
    if (lottery == nullptr) return;
    json o = json::object();
    o["MaxBoxMoveTimes"] = lottery->MaxBoxMoveTimes;
    o["RangeSart"] = lottery->RangeSart;
    o["RangeEnd"] = lottery->RangeEnd;
    o["CurrentLotteryIndex"] = lottery->CurrentLotteryIndex;
    o["CurrentBoxMoveTimes"] = lottery->CurrentBoxMoveTimes;
    WriteEntry(LotteryInfoName, std::move(o));
}

// Without the task manager nothing is written: an empty record would erase the player's tasks.
void SaveManager::SaveDailyTaskData() {
    DailyTaskManager* tasks = Tasks();
    if (tasks == nullptr) return;
    WriteEntry(DailyTaskFileName, SaveJson::Write(tasks->DataNeedToSave));
}

// --- loading ---

void SaveManager::LoadAll() {
    LoadPlayerData();
    LoadPersistentData();
    LoadLotteryData();
}

void SaveManager::LoadPlayerData() {
    PlayerStatusData* R = Status();
    json data;
    if (R != nullptr && ReadEntry(PlayerStatusSaveName, data)) {
        // The temporary record announces itself as a duplicate, as the live one expects.
        auto t = std::make_unique<PlayerStatusData>();
        if (PlayerStatusData::Instance != nullptr) t->Awake();

#define COPY_STATUS_FIELD(f) \
    if (SaveJson::ReadKey(data, #f, t->f)) R->f = t->f;
        PLAYER_STATUS_COPY_FIELDS(COPY_STATUS_FIELD)
#undef COPY_STATUS_FIELD

        if (SaveJson::ReadKey(data, "Inventory", t->Inventory)) {
            for (const auto& [type, count] : t->Inventory)
                R->Inventory[type] = count;
        }
        if (SaveJson::ReadKey(data, "InUseInventory", t->InUseInventory)) {
            for (const auto& [type, inUse] : t->InUseInventory)
                R->InUseInventory[type] = inUse;
        }
        if (SaveJson::ReadKey(data, "ResVersion", t->ResVersion)) {
            for (const auto& [name, version] : t->ResVersion)
                R->ResVersion[name] = version;
        }
        if (SaveJson::ReadKey(data, "PortraitIsUnLock", t->PortraitIsUnLock)) {
            const std::size_t n = std::min(t->PortraitIsUnLock.size(), R->PortraitIsUnLock.size());
            for (std::size_t i = 0; i < n; ++i)
                R->PortraitIsUnLock[i] = t->PortraitIsUnLock[i];
        }
        t->CurrentPortraitName.clear();
        if (SaveJson::ReadKey(data, "CurrentPortraitName", t->CurrentPortraitName) &&
            !t->CurrentPortraitName.empty()) {
            R->CurrentPortraitName = t->CurrentPortraitName;
        }
        if (SaveJson::ReadKey(data, "SalesImage", t->SalesImage)) R->SalesImage = t->SalesImage;

        // A booster switched on for a level that never started is given back.
        SaveJson::ReadKey(data, "IsInGame", t->IsInGame);
        for (auto& [type, inUse] : R->InUseInventory) {
            if (!inUse) continue;
            inUse = false;
            if (!t->IsInGame) R->Inventory[type] += 1;
        }
        R->IsInGame = false;

        SaveJson::ReadKey(data, "JACKPOT_Multiples", t->JACKPOT_Multiples);
        R->JACKPOT_Multiples =
            t->JACKPOT_Multiples.empty() ? PlayerStatusData::StartingJackpotBag() : t->JACKPOT_Multiples;

        auto recorder = data.find("Recorder");
        if (recorder != data.end() && recorder->is_object()) {
            const std::vector<SalesData> starting = R->Recorder.SalesDatas;
            SaveJson::Read(*recorder, R->Recorder);
            // Offers added since the file was written get their starting records.
            for (std::size_t i = R->Recorder.SalesDatas.size(); i < starting.size(); ++i) {
                R->Recorder.SalesDatas.push_back(starting[i]);
            }
        }

        if (SaveJson::ReadKey(data, "ConsecutiveSignIn", t->ConsecutiveSignIn))
            R->ConsecutiveSignIn = t->ConsecutiveSignIn;
    }
    if (R != nullptr) StartRoutine(R->Recorder.StartChecking());
    LoadDailyTaskData();
    if (R != nullptr) R->UpdateEverything();
}

void SaveManager::LoadDailyTaskData() {
    DailyTaskManager* tasks = Tasks();
    if (tasks == nullptr) return;
    json data;
    if (!ReadEntry(DailyTaskFileName, data)) return;
    ::DataNeedToSave& record = tasks->DataNeedToSave;
    SaveJson::Read(data, record);
    if (record.fisrtDayTasks.size() > 2 && !record.fisrtDayTasks[2].Rewards.empty()) {
        record.fisrtDayTasks[2].Rewards[0].Count = 5000;
    } else {
        engine::Log::Warning("DailyTask.data: no first-day task 3 reward to correct");
    }
    for (ActiveDailyTaskData& task : record.secondDayTasks) {
        if (task.TaskEventType == DailyTaskEventType::ReachLevel) task.ExtraData1 = 60;
    }
}

void SaveManager::LoadPersistentData() {
    PersistentData* progress = Progress();
    json data;
    if (progress == nullptr || !ReadEntry(SaveFileName, data)) return;
    auto found = data.find("playerProgresionData");
    if (found == data.end() || !found->is_object()) return;
    const json& t = *found;
    ProgressionData& L = progress->playerProgresionData;

    // Areas and their levels, by position.
    auto areas = t.find("areaList");
    std::vector<AreaLocationInfo> savedAreas;
    if (areas != t.end() && areas->is_array()) {
        for (std::size_t i = 0; i < areas->size(); ++i) {
            const json& area = (*areas)[i];
            AreaLocationInfo saved;
            SaveJson::ReadKey(area, "CurrentLevelIndex", saved.CurrentLevelIndex);
            savedAreas.push_back(saved);
            if (i >= L.areaList.size() || !area.is_object()) continue;
            AreaLocationInfo& live = L.areaList[i];
            SaveJson::ReadKey(area, "Locked", live.Locked);
            auto levels = area.find("levelProgressionDatas");
            if (levels == area.end() || !levels->is_array()) continue;
            const std::size_t n = std::min(levels->size(), live.levelProgressionDatas.size());
            for (std::size_t j = 0; j < n; ++j)
                SaveJson::Read((*levels)[j], live.levelProgressionDatas[j]);
        }
    }

    // Current world, its area and that area's level; clamped to the live lists.
    int world = L.CurrentWorldIndex;
    SaveJson::ReadKey(t, "CurrentWorldIndex", world);
    L.CurrentWorldIndex =
        L.worldNames.empty() ? std::max(world, 0) : Clamp(world, static_cast<int>(L.worldNames.size()));
    std::map<int, int> savedDict;
    SaveJson::ReadKey(t, "CurrentAreaDict", savedDict);
    const int savedArea = savedDict.count(world) != 0 ? savedDict[world] : 0;
    const int area = Clamp(savedArea, static_cast<int>(L.areaList.size()));
    L.CurrentAreaDict[L.CurrentWorldIndex] = area;
    if (area < static_cast<int>(L.areaList.size())) {
        AreaLocationInfo& live = L.areaList[static_cast<std::size_t>(area)];
        int level = live.CurrentLevelIndex;
        if (savedArea >= 0 && savedArea < static_cast<int>(savedAreas.size())) {
            level = savedAreas[static_cast<std::size_t>(savedArea)].CurrentLevelIndex;
        }
        live.CurrentLevelIndex = Clamp(level, static_cast<int>(live.levelProgressionDatas.size()));
    }

    // Master levels.
    auto master = t.find("MasterArea");
    if (master != t.end() && master->is_object()) {
        int index = 0;
        SaveJson::ReadKey(*master, "CurrentLevelIndex", index);
        L.MasterArea.CurrentLevelIndex =
            Clamp(index, static_cast<int>(L.MasterArea.levelProgressionDatas.size()));
        auto levels = master->find("levelProgressionDatas");
        if (levels != master->end() && levels->is_array()) {
            const std::size_t n = std::min(levels->size(), L.MasterArea.levelProgressionDatas.size());
            for (std::size_t j = 0; j < n; ++j)
                SaveJson::Read((*levels)[j], L.MasterArea.levelProgressionDatas[j]);
        }
    } else {
        L.MasterArea.CurrentLevelIndex = 0;
    }

    // The Atlantis track and articles, by position.
    std::vector<int> atlantis;
    if (SaveJson::ReadKey(t, "atlantisLevelProgress", atlantis)) {
        const std::size_t n = std::min(atlantis.size(), L.atlantisLevelProgress.size());
        for (std::size_t i = 0; i < n; ++i)
            L.atlantisLevelProgress[i] = atlantis[i];
    }
    std::vector<bool> articles;
    if (SaveJson::ReadKey(t, "atlantisArticleProgress", articles)) {
        const std::size_t n = std::min(articles.size(), L.atlantisArticleProgress.size());
        for (std::size_t i = 0; i < n; ++i)
            L.atlantisArticleProgress[i] = articles[i];
    }
}

void SaveManager::LoadLotteryData() {
    ::LotteryBoxController* lottery = Lottery();
    json data;
    if (lottery == nullptr || !ReadEntry(LotteryInfoName, data)) return;
    // The tuning always comes from the boot data, with two old ranges moved on.
    const int maxBoxMoveTimes = lottery->MaxBoxMoveTimes;
    const int rangeSart = lottery->RangeSart;
    const int rangeEnd = lottery->RangeEnd;
    SaveJson::ReadKey(data, "CurrentLotteryIndex", lottery->CurrentLotteryIndex);
    SaveJson::ReadKey(data, "CurrentBoxMoveTimes", lottery->CurrentBoxMoveTimes);
    lottery->MaxBoxMoveTimes = maxBoxMoveTimes;
    lottery->RangeSart = rangeSart == 3 ? 5 : rangeSart;
    lottery->RangeEnd = rangeEnd == 5 ? 7 : rangeEnd;
}

}  // namespace DUtitlity
