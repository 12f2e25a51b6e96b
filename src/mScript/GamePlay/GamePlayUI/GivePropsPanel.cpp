#include "mScript/GamePlay/GamePlayUI/GivePropsPanel.h"

#include "engine/panel/UIPanel.h"

void GivePropsPanel::Awake() {
    if (!PanelUI) PanelUI = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
}

bool GivePropsPanel::IsVisible() const {
    return PanelUI && PanelUI->IsVisible();
}

void GivePropsPanel::HidePanel() {
    if (PanelUI) PanelUI->Hide();
}
