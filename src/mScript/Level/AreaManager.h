#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/RectTransform.h"

struct AreaInfo;
class AreaButtonManager;
class Boat;
class LevelSelectUI;
class LotteryManager;
class MainCharacter;
class PanScroll;
class PersistentData;
class SceneTransitor;
namespace DUtility {
class DResourceManager;
}

// The controller of one island screen: it moves the character from button to button, opens the
// level-begin popup (or first the lottery), runs the chain of pop-ups on arrival, and holds the
// gift checks and the welfare-time draw. Null outside island scenes.
class AreaManager : public engine::Component {
  public:
    static AreaManager* Instance;

    engine::Ref<DUtility::DResourceManager> _dResourceManageRef;
    engine::Ref<LevelSelectUI> _levelSelectUI;
    int _currentCharacterLevelIndex = 0;
    engine::Ref<SceneTransitor> _sceneTransitorRef;
    engine::Ref<PersistentData> _persistentDataRef;
    engine::Ref<::AreaButtonManager> AreaButtonManager;
    // Shared level assets, never copied.
    ::AreaInfo* CurrentAreaInfo = nullptr;
    ::AreaInfo* MasterAreaInfo = nullptr;
    engine::Ref<::MainCharacter> MainCharacter;
    engine::Ref<engine::RectTransform> LootBoxImage;
    engine::Ref<engine::VirtualCamera> Vcam;
    engine::Ref<LotteryManager> _lotteryManager;
    int _lootBoxIndex = -1;
    engine::Ref<::PanScroll> PanScroll;
    bool _processUserHead = true;
    engine::Ref<Boat> boat;
    bool haveTaskTutorial = false;
    bool isWelfareTimeTime = false;
    bool jumping = false;
    // The welfare-time banner of each of the four offers: its logo and its text term.
    std::vector<std::string> WelfareTimeLogoSprites;
    std::vector<std::string> WelfareTimeTextKeys;

    void JumpToLevel(int index);
    void OpenLevel(int index);
    engine::Routine CreateLotteryCanvas(int index);
    void LoadLevel(int index);
    void QuitToWorld();
    void HandleHeadClick();
    int getCurrentCost();
    void ToggleVCam(bool value);
    void CameraFollow();
    engine::Routine DelayNull(std::function<void()> action);
    bool CheckFreeGifts();
    bool CheckMercyGift(int level);
    bool CheckUserSaverGift(int level);
    bool CheckWelfareTime(int finished);
    void ShowWelfareTime();
    void PrepareLotteryBox();

    // The chain of pop-ups on arrival.
    engine::Routine PrepCharacterCo();
    void OnReturnAction(int currentLevelIndex);
    engine::Routine WaitSeconds(float time, std::function<void()> callback);

    // The arrival's chain has not yet reached its pop-up or its end.
    bool ChainRunning() const { return !_started || _chain.isRunning(); }
    // The buttons built for this island.
    int ButtonCount() const;
    engine::Vector3 ButtonPosition(int index) const;

    // The camera keeps the character within this far, then stays in the map's bounds.
    static constexpr float kFollowX = 300.0f;
    static constexpr float kFollowY = 200.0f;
    static constexpr float kReturnWait = 1.5f;

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // The return step of every pop-up the chain shows.
    std::function<void()> ReturnStep(int currentLevelIndex);
    // The one-frame input release that waits for a running jump.
    void Release();
    void RateUs(bool first, int currentLevelIndex);
    engine::Routine RateUsCo(bool first, int currentLevelIndex);
    bool PopupOpen() const;

    // The character is still coming off the boat.
    bool _arriving = false;
    engine::RoutineHandle _chain;
    bool _started = false;
};
