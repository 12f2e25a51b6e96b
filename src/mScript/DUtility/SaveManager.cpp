/*
 * Keeps the player's records on disk as four JSON files and merges them into the live objects at
 * start-up. Awake accepts one manager, then cleans up and loads; pausing or quitting writes the
 * records back. A load parses the file and copies its values over the live defaults under rules
 * that differ by field, so content newer than the file keeps its starting values. A file that
 * cannot be parsed is set aside before play goes on with the defaults, because the next save
 * writes to the same path.
 */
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
#include "engine/util/PlayerPrefs.h"
#include "mScript/DUtility/AddSaturated.h"
#include "mScript/DUtility/ProgressionFileReader.h"
#include "mScript/DUtility/SaveJson.h"
#include "mScript/Lottery/LotteryBoxController.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/PlayerData/PlayerStatusFields.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/Settings/PortraitManager.h"

using nlohmann::json;

namespace DUtitlity {

engine::Ref<SaveManager> SaveManager::_instance;

namespace {

const bool kRegistered = (engine::StaticReset::Register(&SaveManager::ResetStatics), true);

// Brings a saved index into a list of count entries: Clamp(7, 5) gives 4 and Clamp(-2, 5) gives 0.
// An empty list also gives 0, which is no valid index there, so the caller must check the size
// before using it.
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
    // Set before LoadAll, so code reached by the load already finds this manager through
    // Instance().
    _instance = engine::Ref<SaveManager>(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    RemoveStaleTemps();
    LoadAll();
}

// A run killed inside a write leaves its temporary file; another run still using the folder may be
// writing one right now, so only the folder's sole user cleans up.
void SaveManager::RemoveStaleTemps() {
    const std::string dir = engine::Paths::persistentDataPath();
    if (!engine::Files::ClaimFolder(dir)) {
        engine::Log::Warning("Another run of the game uses " + dir + "; its unfinished saves are left alone");
        return;
    }
    for (const char* name : {SaveFileName, PlayerStatusSaveName, LotteryInfoName, DailyTaskFileName})
        engine::Files::RemoveStaleTemps(SavePath(name));
    engine::Files::RemoveStaleTemps(engine::PlayerPrefs::FilePath());
}

void SaveManager::OnDestroy() {
    // A destroyed duplicate passes through here as well and must leave the registered manager in
    // place.
    if (_instance.get() == this) _instance.reset();
}

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void SaveManager::OnApplicationQuit() {
    SaveAll();
}

PlayerStatusData* SaveManager::Status() {
    // Looked up on first use and tried again on later calls while still null, so callers must
    // handle null. Progress, Lottery and Tasks work the same way.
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
    // False covers two cases: no file yet, which is silent, and something unusable in its place,
    // which is set aside and logged. In both cases entry stays untouched.
    const std::string path = SavePath(fileName);
    if (!engine::Files::FileExists(path)) {
        // Something else in its place (a folder) would make every save fail.
        if (engine::Files::Exists(path)) KeepAside(fileName, "not a file");
        return false;
    }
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
    KeepAside(fileName, read ? error : "read failed");
    return false;
}

void SaveManager::WarnClamped(const std::string& fileName, const std::vector<std::string>& fields) {
    for (const std::string& field : fields)
        engine::Log::Warning(fileName + ": " + field +
                             " was out of range; kept at the nearest value in range");
}

// Never overwrite what cannot be read: keep it aside and go on with the defaults.
void SaveManager::KeepAside(const std::string& fileName, const std::string& reason) {
    const std::string path = SavePath(fileName);
    const std::string aside = engine::Files::SetAside(path);
    engine::Log::Warning(fileName + " could not be read (" + reason + "); kept as " +
                         (aside.empty() ? path : aside) + ", defaults used");
}

void SaveManager::WriteEntry(const std::string& fileName, json entry) {
    json root = json::object();
    root[PersistentDataKey] = std::move(entry);
    WriteText(fileName, engine::Json::Dump(root));
}

void SaveManager::WriteText(const std::string& fileName, const std::string& text) {
    if (!engine::Files::WriteAllText(SavePath(fileName), text))
        engine::Log::Warning(fileName + " could not be written");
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
// Both field lists are saved here, but LoadPlayerData runs through the copy list alone. A field
// put in the other list needs loading code of its own there.
#define SAVE_STATUS_FIELD(f) o[#f] = SaveJson::Write(status->f);
    PLAYER_STATUS_COPY_FIELDS(SAVE_STATUS_FIELD)
    PLAYER_STATUS_OTHER_FIELDS(SAVE_STATUS_FIELD)
#undef SAVE_STATUS_FIELD
    WriteEntry(PlayerStatusSaveName, std::move(o));
}

void SaveManager::SavePersistentData() {
    PersistentData* progress = Progress();
    if (progress == nullptr) return;
    // Built by hand so that the large record is appended as text without a json tree. The two
    // objects opened here are closed by the braces after AppendText, which closes its own.
    std::string text = "{\"PersistentData\":{\"TotalStars\":" + std::to_string(progress->TotalStars) +
                       ",\"playerProgresionData\":";
    text.reserve(2'000'000);
    SaveJson::AppendText(text, progress->playerProgresionData);
    text += "}}";
    WriteText(SaveFileName, text);
}

void SaveManager::SaveLotteryData() {
    ::LotteryBoxController* lottery = Lottery();
    if (lottery == nullptr) return;
    json o = json::object();
    // The first three values are tuning, which LoadLotteryData does not take from the file; the
    // last two are the progress it restores.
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
    // Daily tasks are absent here because LoadPlayerData loads them, between starting the
    // recorder's routine and UpdateEverything.
    LoadPlayerData();
    LoadPersistentData();
    LoadLotteryData();
}

void SaveManager::LoadPlayerData() {
    // File values go into a temporary record first and mostly reach the live one under a rule per
    // field. Without a usable file the steps after this block still run, so a first start also
    // gets its routine, tasks and update.
    PlayerStatusData* R = Status();
    json data;
    if (R != nullptr && ReadEntry(PlayerStatusSaveName, data)) {
        // The temporary record announces itself as a duplicate, as the live one expects.
        auto t = std::make_unique<PlayerStatusData>();
        if (PlayerStatusData::Instance != nullptr) t->Awake();

// A missing or mistyped key leaves the live value alone; a number brought into range counts as
// read and is copied.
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
            // Flags are matched by position and the shorter list sets the end; extra saved flags
            // are dropped and extra live ones keep their defaults.
            const std::size_t n = std::min(t->PortraitIsUnLock.size(), R->PortraitIsUnLock.size());
            for (std::size_t i = 0; i < n; ++i)
                R->PortraitIsUnLock[i] = t->PortraitIsUnLock[i];
        }
        // One flag per portrait, whatever the defaults or the file held.
        const auto portraits = static_cast<std::size_t>(PortraitManager::kPortraits);
        if (R->PortraitIsUnLock.size() < portraits) R->PortraitIsUnLock.resize(portraits, false);
        t->CurrentPortraitName.clear();
        if (SaveJson::ReadKey(data, "CurrentPortraitName", t->CurrentPortraitName) &&
            !t->CurrentPortraitName.empty()) {
            R->CurrentPortraitName = t->CurrentPortraitName;
        }
        if (SaveJson::ReadKey(data, "SalesImage", t->SalesImage)) R->SalesImage = t->SalesImage;

        // A booster switched on for a level that never started is given back.
        SaveJson::ReadKey(data, "IsInGame", t->IsInGame);
        // Runs after both inventories are merged, or the saved counts would overwrite the refund.
        // With 4 in stock and the flag set, the stock becomes 5 when IsInGame was false and stays
        // 4 when it was true, the booster then being spent. The flag is cleared either way.
        for (auto& [type, inUse] : R->InUseInventory) {
            if (!inUse) continue;
            inUse = false;
            if (!t->IsInGame) R->Inventory[type] = AddSaturated(R->Inventory[type], 1);
        }
        R->IsInGame = false;

        SaveJson::ReadKey(data, "JACKPOT_Multiples", t->JACKPOT_Multiples);
        R->JACKPOT_Multiples =
            t->JACKPOT_Multiples.empty() ? PlayerStatusData::StartingJackpotBag() : t->JACKPOT_Multiples;

        auto recorder = data.find("Recorder");
        if (recorder != data.end() && recorder->is_object()) {
            // Copied before the read, because reading SalesDatas replaces the whole list. With 5
            // starting offers and 3 saved ones, the entries at positions 3 and 4 are appended from
            // this copy.
            const std::vector<SalesData> starting = R->Recorder.SalesDatas;
            SaveJson::Read(*recorder, R->Recorder);
            // Offers added since the file was written get their starting records.
            for (std::size_t i = R->Recorder.SalesDatas.size(); i < starting.size(); ++i) {
                R->Recorder.SalesDatas.push_back(starting[i]);
            }
        }

        if (SaveJson::ReadKey(data, "ConsecutiveSignIn", t->ConsecutiveSignIn))
            R->ConsecutiveSignIn = t->ConsecutiveSignIn;
        // Taken before LoadDailyTaskData runs, which collects from the same list and would report
        // these fields under its own file name.
        WarnClamped(PlayerStatusSaveName, SaveJson::TakeClampedFields());
    }
    // Started after the recorder has been read, so the routine begins with the saved times instead
    // of the defaults.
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
    ReadDailyTaskSave(data, record);
    WarnClamped(DailyTaskFileName, SaveJson::TakeClampedFields());
    // The size is tested before index 2 is touched. The third task's first reward gets 5000
    // whatever the file held; a list with tasks but without that reward is logged, and an empty
    // list passes silently.
    if (record.fisrtDayTasks.size() > 2 && !record.fisrtDayTasks[2].Rewards.empty()) {
        record.fisrtDayTasks[2].Rewards[0].Count = 5000;
    } else if (!record.fisrtDayTasks.empty()) {
        engine::Log::Warning("DailyTask.data: no first-day task 3 reward to correct");
    }
    for (ActiveDailyTaskData& task : record.secondDayTasks) {
        if (task.TaskEventType == DailyTaskEventType::ReachLevel) task.ExtraData1 = 60;
    }
}

void SaveManager::LoadPersistentData() {
    PersistentData* progress = Progress();
    const std::string path = SavePath(SaveFileName);
    if (progress == nullptr) return;
    if (!engine::Files::FileExists(path)) {
        if (engine::Files::Exists(path)) KeepAside(SaveFileName, "not a file");
        return;
    }
    std::string text;
    std::string error;
    // Holds values as optionals, so one the file lacks can be told from a saved zero. Nothing live
    // is touched until the whole text has parsed.
    ProgressionFileReader t;
    if (!engine::Files::ReadAllText(path, text)) {
        KeepAside(SaveFileName, "read failed");
        return;
    }
    if (!t.Parse(text, error)) {
        KeepAside(SaveFileName, error);
        return;
    }
    WarnClamped(SaveFileName, t.clampedFields);
    if (!t.hasProgression) return;
    ProgressionData& L = progress->playerProgresionData;

    // Areas and their levels, by position.
    for (std::size_t i = 0; i < t.areaList.size() && i < L.areaList.size(); ++i) {
        // Position is the one link between saved and live areas: inserting an area in the middle
        // of the live list would shift saved results onto its neighbours.
        const ProgressionFileReader::AreaPatch& saved = t.areaList[i];
        AreaLocationInfo& live = L.areaList[i];
        if (saved.Locked) live.Locked = *saved.Locked;
        const std::size_t n = std::min(saved.levels.size(), live.levelProgressionDatas.size());
        for (std::size_t j = 0; j < n; ++j)
            saved.levels[j].ApplyTo(live.levelProgressionDatas[j]);
    }

    // Current world, its area and that area's level; clamped to the live lists.
    const int world = t.CurrentWorldIndex.value_or(L.CurrentWorldIndex);
    // With no world names there is no upper bound to apply, so just negatives are lifted to 0.
    L.CurrentWorldIndex =
        L.worldNames.empty() ? std::max(world, 0) : Clamp(world, static_cast<int>(L.worldNames.size()));
    // Looked up by the unclamped number, since the file's dictionary uses it, and stored under the
    // clamped one. With 5 live worlds, saved world 6 and {6: 3}, the world becomes 4 and area 3 is
    // filed under 4.
    auto savedDict = t.CurrentAreaDict.find(world);
    const int savedArea = savedDict != t.CurrentAreaDict.end() ? savedDict->second : 0;
    const int area = Clamp(savedArea, static_cast<int>(L.areaList.size()));
    L.CurrentAreaDict[L.CurrentWorldIndex] = area;
    if (area < static_cast<int>(L.areaList.size())) {
        AreaLocationInfo& live = L.areaList[static_cast<std::size_t>(area)];
        int level = live.CurrentLevelIndex;
        // The level comes from the saved area, not the clamped one: saved area 9 with 8 live areas
        // gives area 7 the level stored for 9, cut to its own last level. An index outside the
        // file's list keeps the live level.
        if (savedArea >= 0 && savedArea < static_cast<int>(t.areaList.size())) {
            level = t.areaList[static_cast<std::size_t>(savedArea)].CurrentLevelIndex.value_or(0);
        }
        live.CurrentLevelIndex = Clamp(level, static_cast<int>(live.levelProgressionDatas.size()));
    }

    // Master levels.
    if (t.hasMasterArea) {
        auto& levels = L.MasterArea.levelProgressionDatas;
        L.MasterArea.CurrentLevelIndex =
            Clamp(t.MasterArea.CurrentLevelIndex.value_or(0), static_cast<int>(levels.size()));
        const std::size_t n = std::min(t.MasterArea.levels.size(), levels.size());
        for (std::size_t j = 0; j < n; ++j)
            t.MasterArea.levels[j].ApplyTo(levels[j]);
    } else {
        // Without a saved master area the index returns to the start, while the levels keep their
        // live values.
        L.MasterArea.CurrentLevelIndex = 0;
    }

    // The Atlantis track and articles, by position.
    const std::size_t atlantis = std::min(t.atlantisLevelProgress.size(), L.atlantisLevelProgress.size());
    for (std::size_t i = 0; i < atlantis; ++i)
        L.atlantisLevelProgress[i] = t.atlantisLevelProgress[i];
    const std::size_t articles = std::min(t.atlantisArticleProgress.size(), L.atlantisArticleProgress.size());
    for (std::size_t i = 0; i < articles; ++i)
        L.atlantisArticleProgress[i] = t.atlantisArticleProgress[i];
}

void SaveManager::LoadLotteryData() {
    ::LotteryBoxController* lottery = Lottery();
    json data;
    // The controller is tested first, so without one the file is neither read nor set aside.
    if (lottery == nullptr || !ReadEntry(LotteryInfoName, data)) return;
    // The tuning always comes from the boot data, with two old ranges moved on.
    const int maxBoxMoveTimes = lottery->MaxBoxMoveTimes;
    const int rangeSart = lottery->RangeSart;
    const int rangeEnd = lottery->RangeEnd;
    SaveJson::ReadKey(data, "CurrentLotteryIndex", lottery->CurrentLotteryIndex);
    SaveJson::ReadKey(data, "CurrentBoxMoveTimes", lottery->CurrentBoxMoveTimes);
    WarnClamped(LotteryInfoName, SaveJson::TakeClampedFields());
    lottery->MaxBoxMoveTimes = maxBoxMoveTimes;
    // Each end is moved on its own: a boot range of 3 to 5 becomes 5 to 7, while other values pass
    // through.
    lottery->RangeSart = rangeSart == 3 ? 5 : rangeSart;
    lottery->RangeEnd = rangeEnd == 5 ? 7 : rangeEnd;
}

}  // namespace DUtitlity
