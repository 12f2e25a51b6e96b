#include "GameEntry.h"

#include "GoogleUmp/GoogleUmpUtility.h"
#include "Scenes/GameScenes.h"
#include "Scripts/ADManager.h"
#include "Scripts/AdManagerWrapper.h"
#include "Task/DailyTaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/BootDefaults.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/FacebookManager.h"
#include "mScript/FirebaseInit.h"
#include "mScript/Font/FontManager.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "mScript/Lottery/LotteryBoxController.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/Tenjin/TenjinConnector.h"
#include "mScript/UI/AnimationScript/CoinBlastTemplate.h"

namespace {

// The boot scene's managers and records live until the game quits: scene changes save them all.
template <class T>
T* Make(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    engine::GameObject::DontDestroyOnLoad(go);
    return go->AddComponent<T>();
}

}  // namespace

void BuildBootScene() {
    const BootDefaults defaults = BootDefaults::Load();
    // Wakes everything together once built, so each Awake finds the objects made before it.
    engine::GameObject::HierarchyBuild build;

    // The labels' font set, before any label is shown.
    // Its Awake runs when the build ends, so the component is looked for, not the instance.
    engine::GameObject* fonts = engine::Templates::Instantiate("FontManager");
    if (fonts != nullptr) engine::GameObject::DontDestroyOnLoad(fonts);
    if (fonts == nullptr || fonts->GetComponent<FontManager>() == nullptr)
        engine::Log::Error("No font manager: labels keep the engine's face");

    auto* status = Make<PlayerStatusData>("PlayerStatusData");
    defaults.ApplyTo(*status);
    auto* progress = Make<PersistentData>("PersistentData");
    defaults.ApplyTo(*progress);
    auto* lottery = Make<LotteryBoxController>("LotteryBoxController");
    defaults.ApplyTo(*lottery);
    // The daily tasks with their windows' canvas, map button and authored records.
    DailyTaskManager* tasks = nullptr;
    if (engine::GameObject* go = engine::Templates::Instantiate("DailyTaskManager")) {
        engine::GameObject::DontDestroyOnLoad(go);
        tasks = go->GetComponent<DailyTaskManager>();
    }
    if (tasks == nullptr) tasks = Make<DailyTaskManager>("DailyTaskManager");
    Make<StatReporter>("StatReporter");
    // The native SDK starts when the ad manager is made; the facade reaches it through its field.
    auto* ads = Make<ADManager>("ADManager");
    Make<AdManagerWrapper>("AdManagerWrapper")->adManager = ads;
    Make<TenjinConnector>("TenjinConnector");
    Make<FacebookManager>("FacebookManager");
    Make<FirebaseInit>("FirebaseInit");
    Make<GoogleUmpUtility>("GoogleUmpUtility");
    auto* transitor = Make<SceneTransitor>("SceneTransitor");
    Make<TestLevelLoader>("TestLevelLoader");
    auto* money = Make<PlayerMoneyManager>("PlayerMoneyManager");
    defaults.ApplyTo(*money);
    auto* inventory = Make<InventoryManager>("InventoryManager");
    defaults.ApplyTo(*inventory);

    auto* save = Make<DUtitlity::SaveManager>("SaveManager");
    save->persistentDataRef = progress;
    save->PlayerStatusDataRef = status;
    save->LotteryBoxController = lottery;
    save->DailyTaskManagerRef = tasks;

    // The launch: download manager, boot loader and the switcher's door and bar.
    GameScenes::AddBootObjects(transitor);

    // The portrait table, and the menu with its shared windows, which start the music: after the audio.
    if (engine::GameObject* portraits = engine::Templates::Instantiate("PortraitManager"))
        engine::GameObject::DontDestroyOnLoad(portraits);
    if (engine::GameObject* settings = engine::Templates::Instantiate("PlayerSettingsUI"))
        engine::GameObject::DontDestroyOnLoad(settings);
}

void RegisterGameScenes() {
    engine::SceneManager::RegisterScene("boot", 0, &BuildBootScene);
    CoinBlastTemplate::Register();
    GameScenes::RegisterPlayScenes();
}
