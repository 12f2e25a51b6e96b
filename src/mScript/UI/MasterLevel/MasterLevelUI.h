#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/Level/SceneType.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
class UIButton;
class UIPanel;
}  // namespace engine
class LotteryManager;
class PersistentData;
class SignAnimation;
class StarImages;
struct LevelInfo;
struct LevelProgressionData;

// The master levels window: pages of ten slots, opened by normal progress, with a treasure box on
// one slot. Made at boot and kept across scenes.
class MasterLevelUI : public engine::Component {
  public:
    static MasterLevelUI* Instance;

    engine::Ref<engine::Canvas> _currentCanvas;
    // The finished normal level that unlocks the window.
    static constexpr int kNewStartingLevel = 70;
    int NewStartingLevel = kNewStartingLevel;
    engine::Ref<engine::UIPanel> MasterLevelWindowElement;
    engine::Ref<engine::UIPanel> DarkScreenElement;
    engine::Ref<engine::UIButton> MasterLevelUIButton;
    engine::Ref<engine::GameObject> DailyTaskLockImage;
    engine::Ref<engine::Button> RightButton;
    engine::Ref<engine::Button> RightButton10;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> LeftButton10;
    engine::Ref<engine::Text> ProcessText;
    engine::Ref<engine::GameObject> LevelsObject;
    engine::Ref<engine::Text> UnlockByLevelText;
    std::vector<engine::Ref<engine::Button>> Levels;
    engine::Ref<engine::Image> LightBox;
    engine::Ref<engine::Image> DimBox;
    engine::Ref<engine::Image> BreathStripe;
    engine::Ref<engine::Text> NewLevelText;
    std::vector<engine::Ref<engine::Text>> OpenText;
    std::vector<engine::Ref<engine::Text>> LockText;
    std::vector<engine::Ref<engine::GameObject>> OpenLevel;
    std::vector<engine::Ref<engine::GameObject>> CloseLevel;
    std::vector<engine::Ref<StarImages>> Stars;
    engine::Ref<engine::GameObject> Sign;
    engine::Ref<SignAnimation> signAnimation;
    int CurrentPages = 0;
    int MaxPage = 342;
    int CurrentMaxPage = 2;
    int PreCurrentMaxPage = 2;
    engine::Ref<PersistentData> _persistentDataRef;
    engine::Ref<LotteryManager> _lotteryManager;
    bool haveLotteryBox = false;
    bool haveUnlockLevel = false;
    bool realUnlock = false;
    std::function<void()> OnClose;

    void ToggleMasterLevelUIButton(bool Toggle);
    void OpenMasterLevelWindow(bool needOpenLevel);
    void OpenMasterLevelWindowWithAction(std::function<void()> onClose);
    void CloseMasterWindow();
    void IntoMasterLevel(int index);
    void ChangePages(int num);
    void RefreshUI();
    void CheckSign();
    void SetLotteryBox(int index, int currentLevel, bool isLocked);
    void PreShow();
    void HandleSceneChange(SceneType newSceneType);

    // The open pages by normal progress: two to start with, two more every 20 finished levels.
    static int OpenPages(int finishedLevels);
    bool windowShown() const;

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine CheckSignCo();
    engine::Routine AttachCamera();
    engine::Routine TreasureBox(int slot);
    // Master level n (1-based) in the level-begin popup; nothing beyond the master levels.
    void OpenInPopup(int n);
    int FinishedLevels() const;
};
