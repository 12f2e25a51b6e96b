#include "Scenes/GameScenes.h"

#include <string>

#include "Scenes/SceneDoor.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DUtility/ResourcesLoading/BootLoader.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/DownloadManage/DownloadPanel.h"
#include "mScript/Level/AreaManager.h"
#include "mScript/Level/Boat.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/Level/WorldManager.h"

namespace {

engine::GameObject* Child(const char* name, engine::GameObject* parent, bool active = true) {
    auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->SetActive(active);
    return go;
}

// The download list and built-in description: scene data kept as a data asset.
void ConfigureDownloads(DownloadManage& manage) {
    std::string text;
    nlohmann::json j;
    const std::string path = engine::Files::Combine(engine::Paths::assetsPath(), "download/downloads.json");
    if (!engine::Files::ReadAllText(path, text) || !engine::Json::TryParse(text, j) || !j.is_object()) {
        engine::Log::Warning("Download list unreadable: " + path);
        return;
    }
    manage.savePath = engine::Json::Get<std::string>(j, "savePath", manage.savePath);
    if (const auto list = j.find("downloadRes"); list != j.end() && list->is_array()) {
        for (const auto& e : *list) {
            Res r;
            r.name = engine::Json::Get<std::string>(e, "name", "");
            r.type = static_cast<ResType>(engine::Json::Get<int>(e, "type", 0));
            if (const auto areas = e.find("forAreas"); areas != e.end() && areas->is_array())
                for (const auto& a : *areas)
                    r.forAreas.push_back(engine::Json::As<int>(a, 0));
            if (DownloadManage::IsSafeBundleName(r.name)) manage.downloadRes.push_back(std::move(r));
        }
    }
    // Every island-information bundle is downloadable but the first one of area 0, which ships.
    if (engine::Json::Get<bool>(j, "islandInfoBundles", false) && AreaInfoManager::instance != nullptr) {
        const int areas = AreaInfoManager::instance->AreaCount();
        for (int a = 0; a < areas; ++a) {
            const ::AreaInfo* info = AreaInfoManager::GetAreaInfo(a);
            if (info == nullptr) continue;
            for (std::size_t k = 0; k < info->islandInfoNames.size(); ++k) {
                if (a == 0 && k == 0) continue;
                const std::string& name = info->islandInfoNames[k];
                if (!DownloadManage::IsSafeBundleName(name)) continue;
                if (manage.ContainsDownloadRes(name)) continue;
                manage.downloadRes.push_back({name, ResType::IslandInfo, {a}});
            }
        }
    }
    if (const auto desc = j.find("updateJson"); desc != j.end())
        manage.updateJson = engine::Json::Dump(*desc);
}

// Two mixers: the master one with "MusicVolume" and "SFXVolume" (the settings switches) and the
// groups' one with "musicVol" and "sfxVol" (the volume levels), so each can be set apart.
void AddAudio() {
    auto* root = engine::GameObject::Create("AudioManager");
    auto* audio = root->AddComponent<AudioManager>();
    audio->BGMBundleName = "musicbundle";
    audio->MasterMixer = std::make_shared<engine::AudioMixer>("MasterMixer");
    auto* masterMusic = audio->MasterMixer->AddGroup("Music");
    auto* masterSfx = audio->MasterMixer->AddGroup("SFX");
    audio->MasterMixer->ExposeVolume("MusicVolume", masterMusic);
    audio->MasterMixer->ExposeVolume("SFXVolume", masterSfx);
    audio->GroupsMixer = std::make_shared<engine::AudioMixer>("GroupsMixer");
    audio->MusicGroup = audio->GroupsMixer->AddGroup("Music", masterMusic);
    audio->SFXGroup = audio->GroupsMixer->AddGroup("SFX", masterSfx);
    audio->GroupsMixer->ExposeVolume("musicVol", audio->MusicGroup);
    audio->GroupsMixer->ExposeVolume("sfxVol", audio->SFXGroup);
    audio->SFXAudioSource = Child("SFX", root)->AddComponent<engine::AudioSource>();
    audio->MusicAudioSource = Child("Music", root)->AddComponent<engine::AudioSource>();
    for (const std::string& name : AudioManager::GameSoundNames()) {
        Sound s;
        s.Clip = engine::AudioClips::Get(name);
        s.Loop = name == "bgm";
        s.SFXOrMusic = name != "bgm";
        audio->StartingSounds.push_back(std::move(s));
    }
}

engine::GameObject* UiChild(const char* name, engine::GameObject* parent, engine::Vector2 pos,
                            engine::Vector2 size) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent->transform());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return go;
}

// The launch screen over everything: a backdrop holding the bar, its caption and the tip.
void AddLaunchScreen(SceneTransitor& transitor) {
    auto* canvasGo = engine::GameObject::Create<engine::RectTransform>("LaunchCanvas", transitor.transform());
    canvasGo->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
    auto* frame = UiChild("ProgressBarFrame", canvasGo, {0.0f, 0.0f}, {1920.0f, 1080.0f});
    frame->AddComponent<engine::Image>()->SetColor({0.09f, 0.32f, 0.45f, 1.0f});
    auto* back = UiChild("ProgressBarBack", frame, {0.0f, -380.0f}, {900.0f, 36.0f});
    back->AddComponent<engine::Image>()->SetColor({0.03f, 0.12f, 0.18f, 1.0f});
    auto* bar = UiChild("ProgressBar", frame, {0.0f, -380.0f}, {890.0f, 26.0f});
    auto* fill = bar->AddComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetColor({0.98f, 0.78f, 0.25f, 1.0f});
    fill->SetFillAmount(0.0f);
    auto* top = UiChild("loadingTipTop", frame, {0.0f, -320.0f}, {900.0f, 60.0f});
    auto* topText = top->AddComponent<engine::Text>();
    topText->SetFontSize(40);
    topText->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* tip = UiChild("loadingTip", frame, {0.0f, -440.0f}, {900.0f, 50.0f});
    auto* tipText = tip->AddComponent<engine::Text>();
    tipText->SetFontSize(28);
    tipText->SetAlignment(engine::TextAnchor::MiddleCenter);
    tipText->SetText("Please keep the game open while your island arrives.");
    tip->SetActive(false);

    transitor.ProgressBarFrame = engine::Ref<engine::GameObject>(frame);
    transitor.ProgressBarImage = engine::Ref<engine::Image>(fill);
    transitor.loadingTipTopText = engine::Ref<engine::Text>(topText);
    transitor.loadingTip = engine::Ref<engine::GameObject>(tip);
}

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 pos, engine::Vector2 size,
                    int fontSize, const std::string& text) {
    auto* t = UiChild(name, parent, pos, size)->AddComponent<engine::Text>();
    t->SetFontSize(fontSize);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetText(text);
    return t;
}

engine::RectTransform* AddButton(engine::GameObject* parent, const char* name, const std::string& caption,
                                 DownloadPanel* panel, void (DownloadPanel::*click)()) {
    auto* go = UiChild(name, parent, {0.0f, 0.0f}, {360.0f, 110.0f});
    go->AddComponent<engine::Image>()->SetColor({0.98f, 0.62f, 0.18f, 1.0f});
    go->AddComponent<engine::Button>()->onClick.Add(panel, click);
    Label(go, "Caption", {0.0f, 0.0f}, {360.0f, 110.0f}, 36, caption);
    return static_cast<engine::RectTransform*>(go->transform());
}

engine::GameObject* Window(engine::GameObject* parent, const char* name, const std::string& title) {
    auto* w = UiChild(name, parent, {0.0f, 0.0f}, {1200.0f, 720.0f});
    w->AddComponent<engine::Image>()->SetColor({0.96f, 0.92f, 0.82f, 1.0f});
    Label(w, "Title", {0.0f, 150.0f}, {1000.0f, 80.0f}, 48, title);
    // Animated shows pop the window in; hides fade it out.
    auto* panel = w->AddComponent<engine::UIPanel>();
    panel->scale = true;
    panel->startHidden = true;
    return w;
}

engine::RectTransform* Rect(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->transform());
}

// The three download windows on their own canvas.
engine::GameObject* BuildDownloadPanel(engine::Transform* parent) {
    auto* root = engine::GameObject::Create<engine::RectTransform>("DownloadPanel", parent);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(900);
    auto* panel = root->AddComponent<DownloadPanel>();
    auto& v = panel->view;

    auto* downloading = Window(root, "uiDownloading", "Downloading");
    v.downloadingTitle = Rect(downloading->transform()->Find("Title")->gameObject());
    v.downloadingContent = Label(downloading, "Content", {0.0f, 20.0f}, {1000.0f, 160.0f}, 32, "");
    auto* barBack = UiChild("ProgressBack", downloading, {0.0f, -90.0f}, {800.0f, 30.0f});
    barBack->AddComponent<engine::Image>()->SetColor({0.3f, 0.3f, 0.3f, 1.0f});
    auto* bar =
        UiChild("Progress", downloading, {0.0f, -90.0f}, {790.0f, 22.0f})->AddComponent<engine::Image>();
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetColor({0.2f, 0.7f, 0.3f, 1.0f});
    v.downloadingProgress = bar;
    v.downloadingLeftButton =
        AddButton(downloading, "Left", "Close", panel, &DownloadPanel::DownLoadingLeftClick);
    v.downloadingRightButton =
        AddButton(downloading, "Right", "Play", panel, &DownloadPanel::DownLoadingRightClick);

    auto* ready = Window(root, "uiIslandReady", "Island ready");
    v.islandReadyContent = Label(ready, "Content", {0.0f, 20.0f}, {1000.0f, 160.0f}, 32, "");
    Rect(AddButton(ready, "Left", "Later", panel, &DownloadPanel::IslandReadyLeftClick)->gameObject())
        ->SetAnchoredPosition({-205.0f, -220.0f});
    Rect(AddButton(ready, "Right", "Enter", panel, &DownloadPanel::IslandReadyRightClick)->gameObject())
        ->SetAnchoredPosition({205.0f, -220.0f});

    auto* failed = Window(root, "uiDownloadFaied", "Download failed");
    v.isdownloadFaiedContent = Label(failed, "Content", {0.0f, 20.0f}, {1000.0f, 200.0f}, 32, "");
    v.downloadFaiedLeftButton =
        AddButton(failed, "Left", "Retry", panel, &DownloadPanel::DownloadFaiedLeftClick);
    v.downloadFaiedRightButton =
        AddButton(failed, "Right", "Play", panel, &DownloadPanel::DownloadFaiedRightClick);
    v.downloadFaiedCloseButton =
        AddButton(failed, "Close", "X", panel, &DownloadPanel::DownloadFaiedCloseClick);
    v.downloadFaiedCloseButton->SetSizeDelta({90.0f, 90.0f});

    panel->uiDownloading.root = downloading;
    panel->uiIslandReady.root = ready;
    panel->uiDownloadFaied.root = failed;
    return root;
}

}  // namespace

void GameScenes::AddBootObjects(SceneTransitor* transitor) {
    auto* areas = engine::GameObject::Create("AreaInfoManager");
    areas->AddComponent<AreaInfoManager>();
    engine::GameObject::DontDestroyOnLoad(areas);

    if (transitor != nullptr) {
        auto* root = transitor->gameObject();
        auto* doorCanvas = engine::GameObject::Create<engine::RectTransform>("DoorCanvas", root->transform());
        doorCanvas->AddComponent<engine::Canvas>()->SetSortingOrder(1100);
        auto* door = doorCanvas->AddComponent<SceneDoor>();
        auto* cover = UiChild("Door", doorCanvas, {0.0f, 0.0f}, {4000.0f, 1080.0f});
        door->cover = cover->AddComponent<engine::Image>();
        door->cover->SetColor({0.05f, 0.1f, 0.16f, 0.0f});
        cover->SetActive(false);
        transitor->anim = engine::Ref<SceneDoor>(door);
        AddLaunchScreen(*transitor);
        transitor->FirstLevelInfo = AreaInfoManager::GetLevelInfo(0);
    }

    auto* download = engine::GameObject::Create("DownloadManage")->AddComponent<DownloadManage>();
    ConfigureDownloads(*download);

    AddAudio();

    auto* boot = engine::GameObject::Create("BootLoader")->AddComponent<BootLoader>();
    boot->BundleName = BootBundleName;
}

void GameScenes::RegisterTemplates() {
    engine::Templates::Register("downloadpanel", &BuildDownloadPanel);
    engine::Templates::Register("resourcemanager", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("DResourceManager", parent);
        auto* resources = root->AddComponent<DUtility::DResourceManager>();
        for (int i = 0; i < 4; ++i)
            resources->CardThemes.Themes.push_back(
                {"cards" + std::to_string(i), "cardtheme" + std::to_string(i)});
        return root;
    });
    engine::Templates::Register("downloadinfobutton", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("DownloadInfoButton", parent);
        root->AddComponent<DownloadInfoButton>();
        return root;
    });
    engine::Templates::Register("worldmanager", [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create("WorldManager", parent);
        root->AddComponent<WorldManager>();
        return root;
    });
}

void GameScenes::BuildIsland() {
    auto* screen = engine::GameObject::Create("AreaManager");
    screen->AddComponent<AreaManager>();
    Child("Boat", screen)->AddComponent<Boat>();
}

void GameScenes::BuildLevel() {
    engine::GameObject::Create("LevelManager");
}

void GameScenes::RegisterPlayScenes() {
    RegisterTemplates();
    engine::SceneManager::RegisterScene("island", IslandIndex, &GameScenes::BuildIsland);
    engine::SceneManager::RegisterScene("level", LevelIndex, &GameScenes::BuildLevel);
}
