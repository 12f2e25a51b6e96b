#include "mScript/Level/Test/TestLevelLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Level/SceneTransitor.h"

TestLevelLoader* TestLevelLoader::Instance = nullptr;
bool TestLevelLoader::LevelFirstTry = false;
bool TestLevelLoader::LevelFreeitem = false;
int TestLevelLoader::LaunchLevel = -1;

namespace {
engine::StaticReset::Registrar s_reset{[] { TestLevelLoader::ResetStatics(); }};
}

void TestLevelLoader::ResetStatics() {
    Instance = nullptr;
    LevelFirstTry = false;
    LevelFreeitem = false;
    LaunchLevel = -1;
}

void TestLevelLoader::Awake() {
    if (Instance == nullptr) Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void TestLevelLoader::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TestLevelLoader::Start() {
    ScenetransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
}

void TestLevelLoader::Update() {
    if (LaunchLevel < 0) return;
    SceneTransitor* transitor = ScenetransitorRef.get();
    if (transitor == nullptr) return;
    // Once the launch has opened the island or the first level and its door is open.
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene != "island" && scene != "level") return;
    if (transitor->LoadingScene() || !transitor->_animationFinished) return;
    const int level = LaunchLevel;
    LaunchLevel = -1;
    if (!LoadLevel(level))
        engine::Log::Error("--level " + std::to_string(level) + ": not a level of the campaign");
}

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
