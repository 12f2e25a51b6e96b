#include "Task/DailyAllReward.h"

#include "engine/template/TemplateFields.h"

VI_TEMPLATE_COMPONENT(DailyAllReward, (void)f);
