#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PersistentData;
class PlayerStatusData;
class LotteryBoxController;
class DailyTaskManager;

namespace DUtitlity {

// Keeps the player's progress in four files and merges them back into the live records when the
// game starts.
class SaveManager : public engine::Component {
  public:
    static constexpr const char* PersistentDataKey = "PersistentData";
    static constexpr const char* SaveFileName = "Save.data";
    static constexpr const char* PlayerStatusSaveName = "PlayerStatus.data";
    static constexpr const char* LotteryInfoName = "LotteryInfo.data";
    static constexpr const char* DailyTaskFileName = "DailyTask.data";

    static SaveManager* Instance();
    static void SetInstance(SaveManager* manager);

    // Set by the boot scene before the manager wakes.
    engine::Ref<PersistentData> persistentDataRef;
    engine::Ref<PlayerStatusData> PlayerStatusDataRef;
    engine::Ref<::LotteryBoxController> LotteryBoxController;
    engine::Ref<DailyTaskManager> DailyTaskManagerRef;

    void SaveAll();
    void SavePlayerData();
    void SavePersistentData();
    void SaveDailyTaskData();
    void SaveLotteryData();
    void LoadAll();
    void LoadPlayerData();
    void LoadDailyTaskData();

    // Full path of a save file in the persistent folder.
    static std::string SavePath(const std::string& fileName);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    PlayerStatusData* Status();
    PersistentData* Progress();
    ::LotteryBoxController* Lottery();
    DailyTaskManager* Tasks();

    void LoadPersistentData();
    void LoadLotteryData();
    // The file's "PersistentData" entry; false when the file is missing or damaged (then kept aside).
    static bool ReadEntry(const std::string& fileName, nlohmann::json& entry);
    static void WriteEntry(const std::string& fileName, nlohmann::json entry);
    static void KeepAside(const std::string& fileName, const std::string& reason);
    static void RemoveStaleTemps();
    static void WarnClamped(const std::string& fileName, const std::vector<std::string>& fields);
    static void WriteText(const std::string& fileName, const std::string& text);

    static engine::Ref<SaveManager> _instance;
};

}  // namespace DUtitlity
