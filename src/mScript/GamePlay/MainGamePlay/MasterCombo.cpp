#include "mScript/GamePlay/MainGamePlay/MasterCombo.h"

#include "engine/template/TemplateFields.h"

VI_TEMPLATE_COMPONENT(MasterCombo, f.Ref("CHALLENGE", &MasterCombo::CHALLENGE););
