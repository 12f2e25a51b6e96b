#include "mScript/DailyBonus/CompBackReward.h"

#include "engine/template/TemplateFields.h"

VI_TEMPLATE_COMPONENT(CompBackReward, (void)f);
