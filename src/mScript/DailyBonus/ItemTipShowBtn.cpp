/*
 * Connects the button on the same object to the tip, so that a click logs an event and opens the
 * tip over this object; without a Button nothing is connected.
 */
#include "mScript/DailyBonus/ItemTipShowBtn.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "mScript/DailyBonus/ItemTipShow.h"
#include "mScript/Statistic/StatReporter.h"

void ItemTipShowBtn::Awake() {
    if (engine::Button* b = GetComponent<engine::Button>()) b->onClick.Add(this, &ItemTipShowBtn::OnClick);
}

void ItemTipShowBtn::OnClick() {
    if (StatReporter::Instance) StatReporter::Instance->EventLog("daily-sign-in-item-tip");
    // The text is a localization term, which Show looks up.
    if (::ItemTipShow* tip = ItemTipShow.get()) tip->Show(text, transform());
}

VI_TEMPLATE_COMPONENT(ItemTipShowBtn, f.Ref("ItemTipShow", &ItemTipShowBtn::ItemTipShow);
                      f.Field("text", &ItemTipShowBtn::text););
