#include "Task/DailyTaskWindowInLevel.h"

#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"

void DailyTaskWindowInLevel::Awake() {
    if (!uiElement) uiElement = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
}

// The task rows come with the daily tasks; the window itself shows and hides.
void DailyTaskWindowInLevel::Show() {
    if (uiElement) uiElement->Show();
}

void DailyTaskWindowInLevel::Hide() {
    if (uiElement) uiElement->Hide();
}

bool DailyTaskWindowInLevel::IsVisible() const {
    return uiElement && uiElement->IsVisible();
}

VI_TEMPLATE_COMPONENT(DailyTaskWindowInLevel, f.Field("uiElement", &DailyTaskWindowInLevel::uiElement));
