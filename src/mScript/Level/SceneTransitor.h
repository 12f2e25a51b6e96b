#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/DUtility/Singleton.h"
#include "mScript/Level/PlayerEndGameSelection.h"
#include "mScript/Level/SceneType.h"

struct LevelInfo;
class PersistentData;
class SceneDoor;

// The one scene switcher: closes the door, loads the next scene held at 0.9, saves, activates it,
// raises the events, opens the door. Also runs the launch.
class SceneTransitor : public Singleton<SceneTransitor> {
  public:
    SceneTransitor();

    bool _animationFinished = true;
    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    PlayerEndGameSelection CurrentPlayerEndGameSelection() const { return _currentPlayerEndGameSelection; }
    void SetCurrentPlayerEndGameSelection(PlayerEndGameSelection s) { _currentPlayerEndGameSelection = s; }
    engine::Ref<SceneDoor> anim;
    float AnimationTime = 1.0f;
    // The level the table deals next; level assets are shared and never copied.
    const LevelInfo* CurrentLevelInfo = nullptr;
    float LeastTimeInFisrtScene = 2.0f;
    engine::Ref<PersistentData> PersistentDataRef;
    // The launch bar: its fill (and the image that shows it), and the frame that holds it.
    float ProgressBar = 0.0f;
    engine::Ref<engine::Image> ProgressBarImage;
    engine::Ref<engine::GameObject> ProgressBarFrame;
    bool _loadingScene = false;
    SceneType CurrentSceneType() const { return _currentSceneType; }
    const LevelInfo* FirstLevelInfo = nullptr;
    engine::Ref<engine::GameObject> loadingTip;
    std::string loadingTipTop;
    engine::Ref<engine::Text> loadingTipTopText;
    bool IsInit = true;
    bool FromBoat = false;
    bool SBFromBoat = false;
    bool RealSBFromBoat = false;
    bool isAtlantisLevel = false;
    bool checkUpdate = true;
    int gameCount = 0;
    engine::Event<SceneType> OnSceneTransition;
    engine::Event<> OnQuit;
    engine::Event<SceneType> UpdateGlobalSetting;

    bool LoadingScene() const { return _asyncOperation != nullptr || _loadingScene; }

    void LoadLevel(const LevelInfo* level, int index, bool isMasterLevel);
    void LoadAtlantisLevel(const LevelInfo* level);
    void LoadArea(int areaIndex);
    void LoadCurrentArea(PlayerEndGameSelection type);
    void LoadNext(PlayerEndGameSelection type);
    void LoadCurrentWorld(PlayerEndGameSelection type);
    void LoadWorld(int worldIndex);
    void ResetEndGameSelection() { _currentPlayerEndGameSelection = PlayerEndGameSelection::Normal; }
    void Quit();
    // Every scene change replaces the old scene, so no load mode is passed.
    void LoadSceneFromBundle(const std::string& worldName, const std::string& sceneName);
    engine::Routine LoadScene(std::string scenename, bool allowActivation, std::function<void()> finsh);
    engine::Routine LoadCurrentWorldCo();
    void PlayCloseAnimation();
    void PlayOpenAnimation();
    void SetAnimationFinished() { _animationFinished = true; }
    void ActivateScene();
    void ChangeType(SceneType newType) { _currentSceneType = newType; }
    void UpdateGlobalSettings();
    void BroadCastOnSceneLoaded();

    // The launch.
    engine::Routine LoadFirstLevel();
    engine::Routine LoadStart();
    // Finishes the returning player's launch; acts only while that load is pending.
    void LoadArea();
    // Draws the test groups still unset, by the device's country.
    static void DrawTestGroups(const std::string& country);

  protected:
    void Start() override;

  private:
    PersistentData* Progress();
    void SetBar(float fill);
    void SetTipTop(const std::string& text);
    void ShowFrame(bool show);
    void SaveAllFiles();
    void StartSwitch(const std::string& scene);

    PlayerEndGameSelection _currentPlayerEndGameSelection = PlayerEndGameSelection::Normal;
    SceneType _currentSceneType = SceneType::LevelType;
    // The door's controller is switched off while the launch activates the island.
    bool _doorControllerOn = true;
};
