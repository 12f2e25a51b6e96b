/*
 * Starts levels by number, outside the normal course of play, by handing a level record to
 * SceneTransitor. Requests come either from direct calls, such as those of DebugOptions, or from
 * the static Launch numbers, which Update picks up once the game has settled in its first scene.
 * Campaign, master and Atlantis levels are looked up in AreaInfoManager, while the test levels
 * come from a JSON file read in Awake. Each load method checks its number first and returns false
 * without switching scene if it cannot be used.
 */
#include "mScript/Level/Test/TestLevelLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Level/LevelAssetReader.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"

TestLevelLoader* TestLevelLoader::Instance = nullptr;
bool TestLevelLoader::LevelFirstTry = false;
bool TestLevelLoader::LevelFreeitem = false;
// -1 means no request; 0 is a valid level number, so the tests for a request use >= 0.
int TestLevelLoader::LaunchLevel = -1;
int TestLevelLoader::LaunchMasterLevel = -1;
int TestLevelLoader::LaunchAtlantisLevel = -1;

namespace {
// Registers the reset during static initialisation, so that the statics can be put back to their
// starting values without a loader object.
engine::StaticReset::Registrar s_reset{[] { TestLevelLoader::ResetStatics(); }};
}

void TestLevelLoader::ResetStatics() {
    Instance = nullptr;
    LevelFirstTry = false;
    LevelFreeitem = false;
    LaunchLevel = -1;
    LaunchMasterLevel = -1;
    LaunchAtlantisLevel = -1;
}

void TestLevelLoader::Awake() {
    // The first loader to wake holds Instance; a later one leaves it alone.
    if (Instance == nullptr) Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    LoadTestLevels(engine::Files::Combine(engine::Paths::assetsPath(), "levels/testlevels.json"));
}

bool TestLevelLoader::LoadTestLevels(const std::string& path) {
    // Emptied before reading, so after a failed read no old levels remain and LoadTestLevel and
    // LoadLevel_13 refuse every number.
    TestLevel3000.clear();
    testLevels.clear();
    testLevel.reset();
    std::string text;
    nlohmann::json j;
    if (!engine::Files::ReadAllText(path, text) || !engine::Json::TryParse(text, j) || !j.is_object()) {
        engine::Log::Warning("Cannot read the test levels " + path);
        return false;
    }
    // Each list is optional: a missing key or one of the wrong type leaves it empty and the read
    // still succeeds. An entry for which the reader returns null is left out, and those after it
    // move up one place.
    if (auto list = j.find("TestLevel3000"); list != j.end() && list->is_array())
        for (const auto& level : *list)
            if (auto info = LevelAssetReader::ReadLevel(level)) TestLevel3000.push_back(std::move(info));
    // Layouts are kept as text. A JSON string is taken as its contents, anything else is written
    // back out as JSON, so the file may hold either form.
    if (auto list = j.find("testLevels"); list != j.end() && list->is_array())
        for (const auto& layout : *list)
            testLevels.push_back(layout.is_string() ? layout.get<std::string>() : layout.dump());
    if (auto carrier = j.find("testLevel"); carrier != j.end() && carrier->is_object())
        testLevel = LevelAssetReader::ReadLevel(*carrier);
    return true;
}

// Only the loader that holds Instance clears it, so destroying another one does not cut off the
// one in use.
void TestLevelLoader::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TestLevelLoader::Start() {
    ScenetransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
}

void TestLevelLoader::Update() {
    // The usual case once the launch requests are spent: leave before touching the scene manager.
    if (LaunchLevel < 0 && LaunchMasterLevel < 0 && LaunchAtlantisLevel < 0) return;
    SceneTransitor* transitor = ScenetransitorRef.get();
    if (transitor == nullptr) return;
    // Once the launch has opened the island or the first level and its door is open.
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene != "island" && scene != "level") return;
    // A switch or door animation still under way would collide with a new load, so the request
    // waits for a later frame.
    if (transitor->LoadingScene() || !transitor->_animationFinished) return;
    // At most one request is served per frame, campaign before master before Atlantis. The number
    // is cleared before the load, so a level that is refused is reported once and not tried again
    // on every frame.
    if (LaunchLevel >= 0) {
        const int level = LaunchLevel;
        LaunchLevel = -1;
        if (!LoadLevel(level))
            engine::Log::Error("--level " + std::to_string(level) + ": not a level of the campaign");
    } else if (LaunchMasterLevel >= 0) {
        const int level = LaunchMasterLevel;
        LaunchMasterLevel = -1;
        if (!LoadMasterLevel(level))
            engine::Log::Error("--master-level " + std::to_string(level) + ": not a master level");
    } else {
        const int level = LaunchAtlantisLevel;
        LaunchAtlantisLevel = -1;
        if (!LoadAtlantisLevel(level))
            engine::Log::Error("--atlantis-level " + std::to_string(level) +
                               ": not a level of the Atlantis track");
    }
}

// Takes the reference stored by Start, or asks the singleton when that is not set, so it also
// works if called before Start.
bool TestLevelLoader::LoadLevel(int level) {
    const LevelInfo* info = AreaInfoManager::GetLevelInfo(level);
    SceneTransitor* transitor = ScenetransitorRef ? ScenetransitorRef.get() : SceneTransitor::Instance();
    if (info == nullptr || transitor == nullptr) {
        engine::Log::Info("Cannot load test level " + std::to_string(level) + " wrong index");
        return false;
    }
    transitor->LoadLevel(info, 0, false);
    return true;
}

bool TestLevelLoader::LoadMasterLevel(int level) {
    const LevelInfo* info = AreaInfoManager::GetMastherLevelInfo(level);
    SceneTransitor* transitor = ScenetransitorRef ? ScenetransitorRef.get() : SceneTransitor::Instance();
    if (info == nullptr || transitor == nullptr) {
        engine::Log::Info("Cannot load test level " + std::to_string(level) + " wrong index");
        return false;
    }
    // The master record is counted from 1: the level's own record, not the one before the first.
    transitor->LoadLevel(info, level + 1, true);
    return true;
}

// Index kFirstTestLevel is slot 0 of testLevels. All layouts share the one testLevel record as
// carrier, so without that record no index is accepted.
bool TestLevelLoader::LoadTestLevel(int index) {
    SceneTransitor* transitor = ScenetransitorRef ? ScenetransitorRef.get() : SceneTransitor::Instance();
    const int slot = index - kFirstTestLevel;
    if (testLevel == nullptr || slot < 0 || slot >= static_cast<int>(testLevels.size()) ||
        transitor == nullptr) {
        engine::Log::Info("Cannot load test level " + std::to_string(index) + " wrong index");
        return false;
    }
    // Fills the shared carrier with this layout before handing over its pointer. The next call
    // overwrites the same record, and this loader must outlive any use of it.
    testLevel->levelIndex = index;
    testLevel->LevelDataText = testLevels[static_cast<size_t>(slot)];
    transitor->LoadLevel(testLevel.get(), 0, false);
    return true;
}

// Counted from 1: level 1 is entry 0 and level 13 is entry 12. A file with fewer entries lowers
// the limit.
bool TestLevelLoader::LoadLevel_13(int level) {
    if (level < 1 || level > 13 || level > static_cast<int>(TestLevel3000.size())) return false;
    SceneTransitor* transitor = ScenetransitorRef ? ScenetransitorRef.get() : SceneTransitor::Instance();
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (transitor == nullptr || status == nullptr) return false;
    // Set only after every check has passed, so a refused call leaves the player's status
    // unchanged, and before the load, so the new scene finds them in place.
    status->isMasterLevel = true;
    status->ForceUseSpecicalPool = true;
    transitor->LoadLevel(TestLevel3000[static_cast<size_t>(level - 1)].get(), 0, true);
    return true;
}

// Appends, so text from earlier calls stays in the file. A failure is only logged and the caller
// is not told.
void TestLevelLoader::SaveDuplicateData(const std::string& Duplicate) {
    // Inside the data folder, whatever the text says.
    const std::string folder = engine::Files::Combine(engine::Paths::persistentDataPath(), "LevelData");
    if (!engine::Files::CreateDirectory(folder) ||
        !engine::Files::AppendText(engine::Files::Combine(folder, "DuplicateData.txt"), Duplicate))
        engine::Log::Warning("Cannot write LevelData/DuplicateData.txt");
}
// Level 3399 is the last one accepted. A number out of range becomes a null record and takes the
// same refusal as a failed lookup.
bool TestLevelLoader::LoadAtlantisLevel(int level) {
    // The Atlantis track plays the campaign's first 3400 layouts.
    const LevelInfo* info = level >= 0 && level < 3400 ? AreaInfoManager::GetLevelInfo(level) : nullptr;
    SceneTransitor* transitor = ScenetransitorRef ? ScenetransitorRef.get() : SceneTransitor::Instance();
    if (info == nullptr || transitor == nullptr) {
        engine::Log::Info("Cannot load test level " + std::to_string(level) + " wrong index");
        return false;
    }
    transitor->LoadAtlantisLevel(info);
    return true;
}
