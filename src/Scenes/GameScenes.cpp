/*
 * Creates the launch objects of the boot scene and registers the templates and build functions the
 * play scenes run from. AddBootObjects makes the area manager first, then dresses the scene
 * switcher if there is one, fills the download manager from JSON assets, sets up audio and ends
 * with the boot loader. RegisterPlayScenes registers the templates before it hands the two build
 * functions to SceneManager under their fixed indices. The build functions themselves only forward
 * to IslandScene and LevelScene.
 */
#include "Scenes/GameScenes.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "Notification/myNotificationManager.h"
#include "Scenes/IslandScene.h"
#include "Scenes/LevelScene.h"
#include "Scenes/SceneDoor.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DUtility/ResourcesLoading/BootLoader.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/DownloadManage/DownloadPanel.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/UI/AnimationScript/CoinBlastTemplate.h"

namespace {

// Classes only the boot bundle's data names: naming them links their files into every program that boots.
[[gnu::used]] const std::type_info* const kBootDataClasses[] = {
    &typeid(myNotificationManager),
};

// The active state is set before the caller adds components, so a child created inactive receives
// them while it is inactive.
engine::GameObject* Child(const char* name, engine::GameObject* parent, bool active = true) {
    auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->SetActive(active);
    return go;
}

// The download list and built-in description: scene data kept as a data asset. Every island's
// information bundle is downloadable but the first one of area 0; the built-in description gives each
// downloadable bundle the authored description does not name the version that ships, on the content
// server's "files/" path.
void ConfigureDownloads(DownloadManage& manage) {
    std::string text;
    nlohmann::json j;
    const std::string path = engine::Files::Combine(engine::Paths::assetsPath(), "download/downloads.json");
    // A missing, malformed or non-object list leaves the manager exactly as it was: no resources
    // are added and updateJson is not written.
    if (!engine::Files::ReadAllText(path, text) || !engine::Json::TryParse(text, j) || !j.is_object()) {
        engine::Log::Warning("Download list unreadable: " + path);
        return;
    }
    // The manager's current path doubles as the default, so a list without "savePath" keeps it.
    manage.savePath = engine::Json::Get<std::string>(j, "savePath", manage.savePath);
    if (const auto list = j.find("downloadRes"); list != j.end() && list->is_array()) {
        for (const auto& e : *list) {
            Res r;
            r.name = engine::Json::Get<std::string>(e, "name", "");
            // The asset stores the type as a plain integer, so renumbering ResType changes the
            // meaning of existing data.
            r.type = static_cast<ResType>(engine::Json::Get<int>(e, "type", 0));
            if (const auto areas = e.find("forAreas"); areas != e.end() && areas->is_array())
                for (const auto& a : *areas)
                    r.forAreas.push_back(engine::Json::As<int>(a, 0));
            // The name later becomes part of a "files/" url, so an entry whose name the check
            // rejects is dropped here, before anything is built from it.
            if (DownloadManage::IsSafeBundleName(r.name)) manage.downloadRes.push_back(std::move(r));
        }
    }
    if (engine::Json::Get<bool>(j, "islandInfoBundles", false)) {
        // The campaign's shape names each area's bundles, without reading the areas themselves.
        std::string campaignText;
        nlohmann::json campaign;
        const std::string campaignPath =
            engine::Files::Combine(engine::Paths::assetsPath(), "levels/campaign.json");
        // The tests run left to right and each one guards the next: "areas" is indexed only once
        // it is known to exist, and a root that is not an object fails at contains and ends in the
        // warning.
        if (engine::Files::ReadAllText(campaignPath, campaignText) &&
            engine::Json::TryParse(campaignText, campaign) && campaign.contains("areas") &&
            campaign["areas"].is_array()) {
            const auto& areas = campaign["areas"];
            for (std::size_t a = 0; a < areas.size(); ++a) {
                const auto names = areas[a].find("islandInfoNames");
                // An area without a name list is skipped but still counts, because an area's
                // number is its position in the array.
                if (names == areas[a].end() || !names->is_array()) continue;
                for (std::size_t k = 0; k < names->size(); ++k) {
                    const std::string name = engine::Json::As<std::string>((*names)[k], "");
                    // With names x and y in area 0 and z in area 1, this adds y for area 0 and z
                    // for area 1; x is left out as the very first.
                    if ((a == 0 && k == 0) || !DownloadManage::IsSafeBundleName(name)) continue;
                    // An entry authored in the download list wins over the generated one, and a
                    // name repeated in a later area stays tied to the first area that listed it.
                    if (manage.ContainsDownloadRes(name)) continue;
                    manage.downloadRes.push_back({name, ResType::IslandInfo, {static_cast<int>(a)}});
                }
            }
        } else {
            engine::Log::Warning("Campaign shape unreadable: " + campaignPath);
        }
    }
    nlohmann::json description = j.value("updateJson", nlohmann::json::object());
    if (!description.is_object()) description = nlohmann::json::object();
    // Indexing creates a null "Reslist" when there is none, and the next line turns anything that
    // is not an array into an empty one. The reference points into description, so entries pushed
    // below land in the text that is dumped at the end.
    auto& reslist = description["Reslist"];
    if (!reslist.is_array()) reslist = nlohmann::json::array();
    const int shipped = engine::Json::Get<int>(j, "builtInVersion", 1);
    // Runs after both sources have filled downloadRes, so authored and island bundles are both
    // covered.
    for (const Res& r : manage.downloadRes) {
        const bool named = std::any_of(reslist.begin(), reslist.end(), [&](const nlohmann::json& e) {
            return e.is_object() && e.value("name", std::string()) == r.name;
        });
        // An authored entry is kept untouched, whatever version it states. For a bundle "a" with
        // builtInVersion 3, the added entry has the name "a" and one file with version 3 and url
        // "files/a".
        if (!named)
            reslist.push_back(
                {{"name", r.name}, {"files", {{{"version", shipped}, {"url", "files/" + r.name}}}}});
    }
    manage.updateJson = engine::Json::Dump(description);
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
    // Its groups are parented to the master mixer's groups, so the master mixer has to be complete
    // first. A sound in the "SFX" group therefore passes both "sfxVol" and "SFXVolume".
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
        // Only "bgm" loops and counts as music; for SFXOrMusic, true means a sound effect and
        // false means music.
        s.Loop = name == "bgm";
        s.SFXOrMusic = name != "bgm";
        audio->StartingSounds.push_back(std::move(s));
    }
}

// The launch screen over everything: a backdrop holding the bar, its caption and the tip.
void AddLaunchScreen(SceneTransitor& transitor) {
    // The paths below are relative to the template's root and must follow its hierarchy: the image
    // that fills up is the "Fill" child of the bar, not the bar itself.
    engine::GameObject* screen = engine::Templates::Instantiate("LaunchScreen", transitor.transform());
    using engine::TemplateLibrary;
    transitor.ProgressBarFrame = TemplateLibrary::Find<engine::GameObject>(screen, "ProgressBarFrame");
    transitor.ProgressBarImage =
        TemplateLibrary::Find<engine::Image>(screen, "ProgressBarFrame/ProgressBar/Fill");
    transitor.loadingTipTopText =
        TemplateLibrary::Find<engine::Text>(screen, "ProgressBarFrame/loadingTipTop");
    transitor.loadingTip = TemplateLibrary::Find<engine::GameObject>(screen, "ProgressBarFrame/loadingTip");
}

}  // namespace

// A null switcher skips only the door, the launch screen and the first level's info; the managers,
// the audio and the boot loader are created all the same.
void GameScenes::AddBootObjects(SceneTransitor* transitor) {
    auto* areas = engine::GameObject::Create("AreaInfoManager");
    areas->AddComponent<AreaInfoManager>();
    // Keeps the area data alive when the boot scene gives way to a play scene.
    engine::GameObject::DontDestroyOnLoad(areas);

    if (transitor != nullptr) {
        engine::GameObject* door = engine::Templates::Instantiate("SceneDoor", transitor->transform());
        // A missing door template or component leaves an empty reference instead of stopping the
        // boot.
        transitor->anim = engine::Ref<SceneDoor>(door ? door->GetComponent<SceneDoor>() : nullptr);
        AddLaunchScreen(*transitor);
        transitor->FirstLevelInfo = AreaInfoManager::GetLevelInfo(0);
    }

    auto* download = engine::GameObject::Create("DownloadManage")->AddComponent<DownloadManage>();
    ConfigureDownloads(*download);

    AddAudio();

    auto* boot = engine::GameObject::Create("BootLoader")->AddComponent<BootLoader>();
    // The loader is told its bundle here because the component is created from code, with no
    // template data to fill the field.
    boot->BundleName = BootBundleName;
}

void GameScenes::RegisterTemplates() {
    CoinBlastTemplate::Register();
    DailyBonusPanel::RegisterBootFactory();
    LevelScene::RegisterTemplates();
}

void GameScenes::BuildIsland() {
    IslandScene::Build();
}

void GameScenes::BuildLevel() {
    LevelScene::Build();
}

void GameScenes::RegisterPlayScenes() {
    RegisterTemplates();
    // The indices registered here are the ones declared in the header, so code that loads a scene
    // by number should use those constants.
    engine::SceneManager::RegisterScene("island", IslandIndex, &GameScenes::BuildIsland);
    engine::SceneManager::RegisterScene("level", LevelIndex, &GameScenes::BuildLevel);
}
