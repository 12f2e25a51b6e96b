#include "mScript/UI/LevelSelect/LevelSelectUI.h"

#include <string>

#include "engine/template/TemplateFields.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/UI/BottomRightButtons.h"

void LevelSelectUI::Open(const LevelInfo* levelInfo, int index, const LevelProgressionData& progression,
                         bool isMasterLevel) {
    (void)progression;
    if (levelInfo == nullptr) return;
    _levelInfo = levelInfo;
    _index = index;
    _isMasterLevel = isMasterLevel;
    if (LevelText) LevelText->SetText(std::to_string(levelInfo->levelIndex));
    if (LevelSelectContainer) LevelSelectContainer->Show();
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->ToggleBagAndIsland(false);
}

void LevelSelectUI::Play() {
    // Once a level load is asked for, the window does nothing more until the scene changes.
    if (_loadingLevel || _levelInfo == nullptr) return;
    _loadingLevel = true;
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->ToggleAllButons(false);
    if (SceneTransitor* t = SceneTransitor::Instance()) t->LoadLevel(_levelInfo, _index, _isMasterLevel);
}

void LevelSelectUI::Close() {
    if (_loadingLevel) return;
    if (LevelSelectContainer) LevelSelectContainer->Hide();
    if (BottomRightButtons::Instance) BottomRightButtons::Instance->ToggleBagAndIsland(true);
}

bool LevelSelectUI::IsOpen() const {
    return LevelSelectContainer && LevelSelectContainer->IsVisible();
}

VI_TEMPLATE_COMPONENT(LevelSelectUI, f.Ref("LevelSelectContainer", &LevelSelectUI::LevelSelectContainer);
                      f.Ref("LevelText", &LevelSelectUI::LevelText); f.Method("Play", &LevelSelectUI::Play);
                      f.Method("Close", &LevelSelectUI::Close););
