/*
 * Stores the +20% switch of this bonus and shows or hides its badge to match, if there is one.
 */
#include "mScript/DailyBonus/VideoBonusColum.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

void VideoBonusColum::SetIsAdd20Percent(bool value) {
    isAdd20Percent = value;
    if (engine::GameObject* badge = add20Percent.get()) badge->SetActive(value);
}

VI_TEMPLATE_COMPONENT(VideoBonusColum, f.Ref("add20Percent", &VideoBonusColum::add20Percent););
