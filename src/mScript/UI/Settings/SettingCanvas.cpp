/*
 * Subscribes to the scene transitor on Start and, at each scene type it sends, switches the listed
 * objects.
 */
#include "mScript/UI/Settings/SettingCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "mScript/Level/SceneTransitor.h"

VI_TEMPLATE_COMPONENT(SettingCanvas, f.Field("ObjectsToToggle", &SettingCanvas::ObjectsToToggle));

void SettingCanvas::Start() {
    _sceneTransitorRef = engine::Ref<SceneTransitor>(SceneTransitor::Instance());
    if (SceneTransitor* transitor = _sceneTransitorRef.get())
        transitor->UpdateGlobalSetting.Add(this, &SettingCanvas::ToggleBasedOnScene);
}

void SettingCanvas::ToggleBasedOnScene(SceneType currentType) {
    // LevelType alone turns the objects off; any other type turns them on. Empty references are
    // skipped.
    for (const auto& object : ObjectsToToggle)
        if (engine::GameObject* go = object.get()) go->SetActive(currentType != SceneType::LevelType);
}
