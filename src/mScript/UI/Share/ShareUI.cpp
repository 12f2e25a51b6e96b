#include "mScript/UI/Share/ShareUI.h"

#include "engine/template/TemplateFields.h"

VI_TEMPLATE_COMPONENT(ShareUI, (void)f);
