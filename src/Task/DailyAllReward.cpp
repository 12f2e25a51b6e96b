#include "Task/DailyAllReward.h"

#include "engine/template/TemplateFields.h"

void DailyAllReward::Init() {}

VI_TEMPLATE_COMPONENT(DailyAllReward, (void)f);
