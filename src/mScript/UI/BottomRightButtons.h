/*
 * Declares the bar's template-filled references, its click actions and the switches that other
 * screens call to show, hide or raise it. Code elsewhere reaches the bar through Instance, which
 * is null before the bar wakes and after it is destroyed.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/Level/SceneType.h"

class SceneTransitor;
class SignAnimation;

// The button bar in the map's bottom-right corner: daily bonus, islands, bag, new-user tasks and
// Atlantis. Kept across scenes, hidden in the level scene.
class BottomRightButtons : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> ButtonUI;
    engine::Ref<engine::UIPanel> BagAndIsland;
    engine::Ref<engine::GameObject> BagButton;
    engine::Ref<engine::GameObject> IslandButton;
    engine::Ref<engine::Transform> BonusButtonPos;
    engine::Ref<engine::Image> BonusSign;
    engine::Ref<SignAnimation> signAnimation;
    // Set by the first bar to wake and cleared when that bar is destroyed or the statics are
    // reset; check for null before use.
    static BottomRightButtons* Instance;
    engine::Ref<engine::Text> bousTimerText;
    engine::Ref<engine::Image> bousIconDefault;
    engine::Ref<engine::GameObject> newUserTaskBtn;
    // Follows the last ToggleNewUserTaskBtn call that took effect.
    bool isNewUserTask = false;
    engine::Ref<SignAnimation> newUserTasksignAnimation;
    engine::Ref<engine::GameObject> atlantisLevelBtn;
    engine::Ref<engine::GameObject> atlantisLevelLock;
    // A cache filled by SceneTransitorRef; go through that method, as this may be empty.
    engine::Ref<SceneTransitor> _sceneTransitor;
    SceneTransitor* SceneTransitorRef();

    // Button actions.
    void OpenCurrentWorld();
    engine::Routine OpenDaily();
    // Starts the routine on this component, giving templates a plain void method to bind to a
    // click.
    void OpenDailyButton() { StartRoutine(OpenDaily()); }
    void OpenNewUserTask();
    void AtlantisBtnClick();
    void OpenBag();

    void ToggleAllButons(bool Toggle);
    void ToggleBagAndIsland(bool onOff);
    engine::Routine HideBagAndIsland();
    void LiftCanvas(bool onOff);
    void JustLiftCanvas(bool onOff);
    void ToggleNewUserTaskBtn(bool b);
    void ShowAtlantisBtn();
    void ToggleBonusSign(bool toggle);
    void OnSceneChange(SceneType type);

    static constexpr int kLiftOrder = 300;
    // The finished-level index at which the Atlantis lock comes off.
    static constexpr int kAtlantisLevel = 48;

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ClearFirstClick();
    static void Lift(engine::GameObject* go, bool onOff);
};
