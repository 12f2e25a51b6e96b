/*
 * Shows a store tab as chosen or not through its canvas order and dark mask. The calls change this
 * tab alone, so whoever selects one must also unselect the previous one.
 */
#include "mScript/Shop/ShopTab.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

void ShopTab::Start() {
    if (engine::Canvas* c = TabCanvas.get()) {
        c->SetOverrideSorting(true);
        // Tabs start behind: with a target of 10 an unselected tab sorts at 9 and a selected one
        // at 11.
        c->SetSortingOrder(TargetSortingOrder - 1);
    }
}

void ShopTab::SetSelected() {
    if (engine::Canvas* c = TabCanvas.get()) c->SetSortingOrder(TargetSortingOrder + 1);
    if (engine::Image* m = DarkMask.get()) m->gameObject()->SetActive(false);
}

void ShopTab::SetUnSelected() {
    if (engine::Image* m = DarkMask.get()) m->gameObject()->SetActive(true);
    if (engine::Canvas* c = TabCanvas.get()) c->SetSortingOrder(TargetSortingOrder - 1);
}

VI_TEMPLATE_COMPONENT(ShopTab, f.Ref("TabCanvas", &ShopTab::TabCanvas); f.Ref("DarkMask", &ShopTab::DarkMask);
                      f.Field("TargetSortingOrder", &ShopTab::TargetSortingOrder);
                      f.Method("SetSelected", &ShopTab::SetSelected);
                      f.Method("SetUnSelected", &ShopTab::SetUnSelected););
