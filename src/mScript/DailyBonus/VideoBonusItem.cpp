/*
 * Switches one slot between its collected look, with a count text, and its uncollected look; each
 * part is optional and skipped when missing.
 */
#include "mScript/DailyBonus/VideoBonusItem.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

void VideoBonusItem::Show(const std::string& str) {
    if (engine::GameObject* u = unGetShow.get()) u->SetActive(false);
    if (engine::Text* t = getCount.get()) t->SetText(str);
    if (engine::GameObject* g = getShow.get()) g->SetActive(true);
}

// The old text stays in getCount until the next Show replaces it.
void VideoBonusItem::UnShow() {
    if (engine::GameObject* u = unGetShow.get()) u->SetActive(true);
    if (engine::GameObject* g = getShow.get()) g->SetActive(false);
}

VI_TEMPLATE_COMPONENT(VideoBonusItem, f.Ref("getCount", &VideoBonusItem::getCount);
                      f.Ref("getShow", &VideoBonusItem::getShow);
                      f.Ref("unGetShow", &VideoBonusItem::unGetShow););
