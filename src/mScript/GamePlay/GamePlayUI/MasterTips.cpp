#include "mScript/GamePlay/GamePlayUI/MasterTips.h"

#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"

// Until its panel is built the goals are not shown: a start closes at once, an end is over at once.
void MasterTips::ShowStart(std::function<void()> close) {
    if (close) close();
}

void MasterTips::ShowEnd(bool rc, bool c) {
    (void)rc;
    (void)c;
}

void MasterTips::OnClick() {
    if (uiElement) uiElement->Hide();
    std::function<void()> close = std::move(onClose);
    onClose = nullptr;
    if (close) close();
}

bool MasterTips::IsShow() const {
    return uiElement && uiElement->IsVisible();
}

VI_TEMPLATE_COMPONENT(MasterTips, f.Field("uiElement", &MasterTips::uiElement);
                      f.Method("OnClick", &MasterTips::OnClick));
