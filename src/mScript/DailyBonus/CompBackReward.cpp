/*
 * Answers false to each check, so callers never see a reward as shown.
 */
#include "mScript/DailyBonus/CompBackReward.h"

#include "engine/template/TemplateFields.h"

bool CompBackReward::Check() {
    return false;
}

VI_TEMPLATE_COMPONENT(CompBackReward, (void)f);
