/*
 * Declares a component that keeps a reference to the scene transitor and a list of objects to
 * switch by scene type.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/Level/SceneType.h"

class SceneTransitor;

// Objects shown only outside levels.
class SettingCanvas : public engine::Component {
  public:
    engine::Ref<SceneTransitor> _sceneTransitorRef;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToToggle;

    void ToggleBasedOnScene(SceneType currentType);

  protected:
    void Start() override;
};
