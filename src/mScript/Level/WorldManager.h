#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "mScript/Level/SceneType.h"

class AreaSelectButton;
class PersistentData;
class SceneTransitor;

// The world overview: every island on one long horizontal scroll, grouped into worlds whose
// covers lift as the campaign goes on. Made on first need and kept across scenes.
class WorldManager : public engine::Component {
  public:
    engine::Ref<PersistentData> _persistentDataRef;
    engine::Ref<SceneTransitor> _sceneTransitorRef;
    PersistentData* PersistentDataRef();
    SceneTransitor* SceneTransitorRef();
    static WorldManager* Instance;

    std::vector<engine::Ref<AreaSelectButton>> AreaSelectButtons;
    engine::Ref<engine::UIPanel> WorldUI;
    engine::Ref<engine::UIPanel> PopUp;
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::RectTransform> ContentPanel;
    engine::Ref<engine::Image> Block;
    engine::Ref<engine::Image> LockWorld;
    engine::Ref<engine::Image> BLockWorld;
    engine::Ref<engine::Image> LockWorld2;
    engine::Ref<engine::Image> BLockWorld2;
    engine::Ref<engine::Image> LockWorld3;
    engine::Ref<engine::Image> BLockWorld3;
    engine::Ref<engine::Image> LockWorld4;
    engine::Ref<engine::Image> BLockWorld4;

    void Show();
    void Hide(bool fast);
    void LoadArea(int index);
    void ShowSelectWorld(int index);
    void ShowPopUp();
    void SnapTo(engine::RectTransform* target);
    void SetUpAreaButtons();
    void SetUpButtonsGoNext();
    void OnScreenTransition(SceneType type);
    bool IsShown() const { return WorldUI ? WorldUI->IsVisible() : _shown; }

    // The content's anchored x that shows each world's first island.
    static constexpr float kWorldTabs[5] = {46322.8f, 42263.8f, 38204.1f, 32258.22f, 28200.75f};
    // The first area of worlds 2 to 5.
    static constexpr int kWorldStarts[4] = {8, 16, 28, 35};

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static std::string LanguageFor(const std::string& code);
    bool _shown = false;
};
