#include "mScript/GamePlay/GamePlayUI/GivePropsPanel.h"

#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"

void GivePropsPanel::Awake() {
    if (!PanelUI) PanelUI = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
}

bool GivePropsPanel::IsVisible() const {
    return PanelUI && PanelUI->IsVisible();
}

void GivePropsPanel::HidePanel() {
    if (PanelUI) PanelUI->Hide();
}

VI_TEMPLATE_COMPONENT(GivePropsPanel, f.Field("PanelUI", &GivePropsPanel::PanelUI);
                      f.Method("HidePanel", &GivePropsPanel::HidePanel));
