/*
 * Ties the three daily slots' names, as templates spell them, to their enum values.
 */
#include "Task/GeneralDailyTaskType.h"

#include "engine/template/TemplateFields.h"

VI_TEMPLATE_ENUM(GeneralDailyTaskType, {"EasyTask", GeneralDailyTaskType::EasyTask},
                 {"HarderTask", GeneralDailyTaskType::HarderTask},
                 {"PayingTask", GeneralDailyTaskType::PayingTask});
