/*
 * Registers the event and Trigger by name, so templates can use both.
 */
#include "mScript/GamePlay/Character/ActionTrigger.h"

#include "engine/template/TemplateFields.h"

VI_TEMPLATE_COMPONENT(ActionTrigger, f.Field("TriggerEvent", &ActionTrigger::TriggerEvent);
                      f.Method("Trigger", &ActionTrigger::Trigger););
