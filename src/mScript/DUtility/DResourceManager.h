#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/Level/SceneType.h"
#include "mScript/PlayerData/ItemType.h"

class DailySignIn;
class SceneTransitor;
class PlayerStatusData;
class MainCharacter;
class LevelSelectUI;
class AtlantisLevelSelect;

namespace DUtility {

// Card themes, the map character, and the windows made from bundles on demand.
class DResourceManager : public engine::Component {
  public:
    struct CardTheme {
        std::string Atlas;
        std::string ThumbNail;
    };
    struct CardThemeContainer {
        std::vector<CardTheme> Themes;
    };
    static DResourceManager* Instance;

    CardThemeContainer CardThemes;
    // The player's figure on the island map, kept here across scenes.
    engine::Ref<::MainCharacter> MainCharacter;
    std::string AreaBundleName;
    std::string TutorialBundleName = "tutorialbundle";
    std::shared_ptr<engine::AssetBundle> _areaAssetBundle;
    std::shared_ptr<engine::AssetBundle> _tutorialAssetBundle;
    engine::Ref<SceneTransitor> _sceneTransitorRef;
    engine::Ref<PlayerStatusData> _playerStatusDataRef;
    bool _loadingBundle = false;

    std::string GetCurrentSelectedTheme() const;
    // The start popups, made from "levelselectui" in the scene shown now.
    ::LevelSelectUI* GetLevelSelect();
    ::AtlantisLevelSelect* GetAtlantisLevelSelect();
    void CreateDailySignInPage(std::function<void()> onConfirm);
    ::MainCharacter* GetMainCharacter() const { return MainCharacter.get(); }
    engine::Routine LoadShopUI(bool loadSale, ItemType tab);
    engine::GameObject* GetCardHintManager();
    void OnStageChange();
    void OnSceneChange(SceneType type);

    // The sign-in page while its scene lasts.
    engine::Ref<DailySignIn> _signInPage;
    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::GameObject* FromBundle(const std::string& bundle, const std::string& asset);
    engine::Routine SignInRoutine(std::function<void()> onConfirm);
};

}  // namespace DUtility
