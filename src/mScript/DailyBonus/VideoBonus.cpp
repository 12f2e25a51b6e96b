/*
 * Keeps the +20% flag and its badge in step; without a badge only the flag changes.
 */
#include "mScript/DailyBonus/VideoBonus.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

void VideoBonus::SetIsAdd20Percent(bool value) {
    isAdd20Percent = value;
    if (engine::GameObject* badge = add20Percent.get()) badge->SetActive(value);
}

VI_TEMPLATE_COMPONENT(VideoBonus, f.Ref("add20Percent", &VideoBonus::add20Percent););
