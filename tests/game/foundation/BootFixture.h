/*
 * Builds the boot scene in a headless engine and gives tests short access to its managers and save
 * files. Boot creates the objects, TearDownBoot destroys them by name, and Reboot does both to
 * imitate a new start of the game. The accessors dereference live instances, so they are valid
 * only between a Boot and the next teardown. The file helpers work on the save manager's paths, so
 * a test can inspect what was written or plant content before a boot.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "GameEntry.h"
#include "Task/DailyTaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/Lottery/LotteryBoxController.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "tests/support/Harness.h"

// A headless game with the boot scene's records and managers built from the boot data.
class BootTest : public engine::test::EngineTest {
  protected:
    using json = nlohmann::json;

    BootTest() = default;
    explicit BootTest(engine::test::HarnessOptions options) : EngineTest(options) {}

    // Teardown finds objects by these names; one missing from the list would outlive a Reboot
    // beside its successor. Names that match no object are skipped.
    static constexpr const char* kBootObjects[] = {"PlayerStatusData",
                                                   "PersistentData",
                                                   "LotteryBoxController",
                                                   "DailyTaskManager",
                                                   "StatReporter",
                                                   "SceneTransitor",
                                                   "SalesPackageManager",
                                                   "PlayerMoneyManager",
                                                   "InventoryManager",
                                                   "SaveManager",
                                                   "Shop",
                                                   "TestLevelLoader"};

    static void Boot() { BuildBootScene(); }

    // Every boot object destroyed, as at the end of a run.
    static void TearDownBoot() {
        for (const char* name : kBootObjects) {
            if (engine::GameObject* object = engine::GameObject::Find(name))
                engine::GameObject::Destroy(object);
        }
        // Runs a frame after the destruction, so that Reboot starts building with the old objects
        // gone.
        Step();
    }
    // Deletes no files, so the new boot finds what the previous run saved. References taken from
    // the accessors before this call must not be used after it.
    static void Reboot() {
        TearDownBoot();
        Boot();
    }

    static PlayerStatusData& Status() { return *PlayerStatusData::Instance; }
    static ProgressionData& Progress() { return Singleton<PersistentData>::Instance()->playerProgresionData; }
    static PersistentData& Persistent() { return *Singleton<PersistentData>::Instance(); }
    static PlayerMoneyManager& Money() { return *Singleton<PlayerMoneyManager>::Instance(); }
    static InventoryManager& Inventory() { return *InventoryManager::Instance; }
    static DUtitlity::SaveManager& Saves() { return *DUtitlity::SaveManager::Instance(); }
    // Searches the scene on each call and, like the others, needs the object to exist.
    static LotteryBoxController& Lottery() {
        return *engine::GameObject::FindObjectOfType<LotteryBoxController>();
    }
    static DataNeedToSave& Tasks() { return DailyTaskManager::Instance->DataNeedToSave; }

    std::string SavePath(const std::string& name) const { return DUtitlity::SaveManager::SavePath(name); }

    // The "PersistentData" entry of a save file (null when unreadable).
    json ReadEntry(const std::string& name) const {
        // A readable file without the entry gives null as well, so null alone does not tell a
        // missing file from a missing entry. The root must be a JSON object, because nlohmann's
        // value() throws on other types.
        std::string text;
        json root;
        if (!engine::Files::ReadAllText(SavePath(name), text) || !engine::Json::TryParse(text, root))
            return nullptr;
        return root.value("PersistentData", json());
    }
    // Writes a file holding this one entry; whatever else the file contained is lost.
    void WriteEntry(const std::string& name, const json& entry) const {
        json root = json::object();
        root["PersistentData"] = entry;
        ASSERT_TRUE(engine::Files::WriteAllText(SavePath(name), root.dump()));
    }
    // Takes the text as it is, so malformed or cut-off JSON can be planted too.
    void WriteText(const std::string& name, const std::string& text) const {
        ASSERT_TRUE(engine::Files::WriteAllText(SavePath(name), text));
    }
};
