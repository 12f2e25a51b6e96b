#include "mScript/GamePlay/GamePlayUI/UITimeFreeProp.h"

#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"

// Until its cards are built the picker offers nothing: it is never left showing.
void UITimeFreeProp::Show() {}

bool UITimeFreeProp::IsVisible() const {
    return uIElement && uIElement->IsVisible();
}

void UITimeFreeProp::ClickCard(int index) {
    (void)index;
}

void UITimeFreeProp::Close() {
    if (uIElement) uIElement->Hide();
}

VI_TEMPLATE_COMPONENT(UITimeFreeProp, f.Field("uIElement", &UITimeFreeProp::uIElement);
                      f.Method("Close", &UITimeFreeProp::Close));
