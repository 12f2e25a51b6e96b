/*
 * Keeps a manager alive across scenes that supplies card theme names, the map character and
 * windows made from templates. Awake claims Instance and makes the character; Start checks the
 * saved theme and subscribes to the scene transitor, whose events make OnSceneChange show or hide
 * the character. FromBundle holds a bundle only while it makes one window, whereas the tutorial
 * bundle stays loaded until OnStageChange. The sign-in page is reused as long as its reference is
 * alive.
 */
#include "mScript/DUtility/DResourceManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprites.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/Atlantis/AtlantisLevelSelect.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DailyBonus/DailySignIn.h"
#include "mScript/FacebookManager.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/ShopUI.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

namespace DUtility {

DResourceManager* DResourceManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { DResourceManager::ResetStatics(); }};

using R = DResourceManager;
VI_TEMPLATE_RECORD(R::CardTheme, f.Field("Atlas", &R::CardTheme::Atlas);
                   f.Field("ThumbNail", &R::CardTheme::ThumbNail));
VI_TEMPLATE_RECORD(R::CardThemeContainer, f.Field("Themes", &R::CardThemeContainer::Themes));
VI_TEMPLATE_COMPONENT(DResourceManager, f.Field("CardThemes", &R::CardThemes);
                      f.Field("AreaBundleName", &R::AreaBundleName);
                      f.Field("TutorialBundleName", &R::TutorialBundleName));
}  // namespace

void DResourceManager::ResetStatics() {
    // Only the pointer is forgotten; the object itself is not destroyed.
    Instance = nullptr;
}

void DResourceManager::Awake() {
    if (Instance == nullptr) {
        Instance = this;
    } else {
        engine::Log::Info("Duplicate ResourceManager");
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // The map character lives under the resource manager, shown on the islands only.
    if (!MainCharacter && Instance == this && engine::Templates::Has("MainCharacter")) {
        if (engine::GameObject* figure = engine::Templates::Instantiate("MainCharacter", transform()))
            MainCharacter = engine::Ref<::MainCharacter>(figure->GetComponent<::MainCharacter>());
    }
}

void DResourceManager::OnDestroy() {
    // Only the owner clears the pointer, so destroying a duplicate leaves the first manager
    // reachable.
    if (Instance == this) Instance = nullptr;
}

void DResourceManager::Start() {
    // A reference set earlier is kept; the singleton only fills an empty one.
    if (!_playerStatusDataRef)
        _playerStatusDataRef = engine::Ref<PlayerStatusData>(PlayerStatusData::Instance);
    _sceneTransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    // A theme index the save holds but the game no longer has would deal without cards.
    if (PlayerStatusData* status = _playerStatusDataRef.get(); status && !CardThemes.Themes.empty()) {
        const int last = static_cast<int>(CardThemes.Themes.size()) - 1;
        // With 5 themes, last is 4, so a saved 7 becomes 4 and a saved -1 becomes 0. The clamp
        // needs last to be at least 0, which the check for an empty list ensures. The result is
        // written back to the status record, so other readers of the index see the corrected value
        // too.
        const int chosen = std::clamp(status->CurrentCardThemeIndex, 0, last);
        if (chosen != status->CurrentCardThemeIndex)
            engine::Log::Warning("Card theme " + std::to_string(status->CurrentCardThemeIndex) +
                                 " does not exist; theme " + std::to_string(chosen) + " is used");
        status->CurrentCardThemeIndex = chosen;
    }
    if (_sceneTransitorRef)
        _sceneTransitorRef->UpdateGlobalSetting.Add(this, &DResourceManager::OnSceneChange);
}

std::string DResourceManager::GetCurrentSelectedTheme() const {
    const int index = _playerStatusDataRef ? _playerStatusDataRef->CurrentCardThemeIndex : 0;
    // The range is tested again because the index may change after Start. An empty theme list also
    // ends here, even with the fallback index 0.
    if (index < 0 || index >= static_cast<int>(CardThemes.Themes.size())) return "";
    return CardThemes.Themes[static_cast<std::size_t>(index)].Atlas;
}

// The template is looked up by asset name alone; the bundle only has to load first, and null is
// returned when it does not.
engine::GameObject* DResourceManager::FromBundle(const std::string& bundleName, const std::string& asset) {
    auto bundle = AssetBundleManager::Instance().LoadFromFile(bundleName, false);
    if (!bundle) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(asset);
    // Unloading waits until the copy is made, so the bundle is still loaded during Instantiate.
    bundle->Unload(false);
    return made;
}

::LevelSelectUI* DResourceManager::GetLevelSelect() {
    // A null result means that the bundle did not load, the template could not be made, or it
    // holds no such component.
    engine::GameObject* made = FromBundle("levelselectui", "UIE - LevelSelect");
    return made ? made->GetComponentInChildren<::LevelSelectUI>() : nullptr;
}

::AtlantisLevelSelect* DResourceManager::GetAtlantisLevelSelect() {
    engine::GameObject* made = FromBundle("levelselectui", "UIE - AtlantisLevelSelect");
    return made ? made->GetComponentInChildren<::AtlantisLevelSelect>() : nullptr;
}

void DResourceManager::CreateDailySignInPage(std::function<void()> onConfirm) {
    StartRoutine(SignInRoutine(std::move(onConfirm)));
}

engine::Routine DResourceManager::SignInRoutine(std::function<void()> onConfirm) {
    // The flag stays set across the wait below, so a call made during that frame ends here and its
    // onConfirm is not registered.
    if (_loadingBundle) co_return;
    _loadingBundle = true;
    if (!_signInPage) {
        // The new page lays itself out and shows on its first frame.
        if (engine::GameObject* made = engine::Templates::Instantiate(DailySignIn::kTemplate))
            _signInPage = engine::Ref<DailySignIn>(made->GetComponent<DailySignIn>());
        co_await engine::Wait::Frame();
    } else {
        _signInPage->Show(false);
    }
    // The page is read again after the wait, since it may not have been made or may be gone by
    // now.
    if (DailySignIn* page = _signInPage.get()) {
        // The page can be shown many times, so old handlers go first; otherwise one confirmation
        // would also run the callbacks of earlier openings.
        page->ResetConfirmEvent();
        if (onConfirm) page->OnConfirm.Add(page, std::move(onConfirm));
    }
    _loadingBundle = false;
}

engine::Routine DResourceManager::LoadShopUI(bool loadSale, ItemType tab) {
    if (ShopUI::Instance == nullptr) {
        // Mode 2 picks "shopui_new"; any other mode, or no status record, picks "shopui".
        const bool newShop =
            PlayerStatusData::Instance != nullptr && PlayerStatusData::Instance->shopMode == 2;
        FromBundle("daily", newShop ? "shopui_new" : "shopui");
        co_await engine::Wait::Frame();
    }
    // The window is found through ShopUI::Instance and not through FromBundle's result, so a
    // failed load just shows nothing.
    if (ShopUI* window = ShopUI::Instance) window->Show(loadSale, tab);
}

engine::GameObject* DResourceManager::GetCardHintManager() {
    // The bundle is held after use, so later calls skip the load until OnStageChange lets it go.
    if (!_tutorialAssetBundle)
        _tutorialAssetBundle = AssetBundleManager::Instance().LoadFromFile(TutorialBundleName, false);
    if (!_tutorialAssetBundle) return nullptr;
    return engine::Templates::Instantiate("cardhintmanager");
}

void DResourceManager::OnStageChange() {
    if (_tutorialAssetBundle) _tutorialAssetBundle->Unload(false);
    if (_areaAssetBundle) _areaAssetBundle->Unload(false);
    // Clearing the pointers makes the next GetCardHintManager call load its bundle again instead
    // of using an unloaded one.
    _tutorialAssetBundle.reset();
    _areaAssetBundle.reset();
}

// Level scenes hide the character, and area scenes refresh its portrait and hat before showing it.
// A missing character is accepted in both cases.
void DResourceManager::OnSceneChange(SceneType type) {
    ::MainCharacter* character = MainCharacter.get();
    switch (type) {
        case SceneType::LevelType:
            if (character) character->gameObject()->SetActive(false);
            break;
        case SceneType::AreaType: {
            const PlayerStatusData* status = _playerStatusDataRef.get();
            const std::string name = status ? status->CurrentPortraitName : std::string();
            // The name "53" selects the Facebook sprite, but only when one is set; with FBSprite
            // empty it goes through PortraitSprite like other names.
            const std::string portrait = name == "53" && !FacebookManager::FBSprite.empty()
                                             ? FacebookManager::FBSprite
                                             : PlayerSettingsUI::PortraitSprite(name);
            if (character == nullptr) break;
            if (character->Portrait) {
                // "atlas/name" names a sprite of the global set by its own name.
                const std::size_t slash = portrait.find('/');
                // "atlas/face" becomes "face", and a name without a slash is used whole.
                const std::string own = slash == std::string::npos ? portrait : portrait.substr(slash + 1);
                const engine::Sprite* sprite = engine::Sprites::Find(own);
                // The short name is tried first; the full one is the fallback when Find returns
                // null.
                character->Portrait->SetSprite(sprite ? sprite : engine::Sprites::Get(portrait));
            }
            // Without a status record the hat is hidden.
            if (character->Hat) character->Hat->gameObject()->SetActive(status != nullptr && status->needHat);
            character->gameObject()->SetActive(true);
            break;
        }
        // The world view leaves the character as the previous scene type set it.
        case SceneType::WorldType:
            break;
    }
}

}  // namespace DUtility
