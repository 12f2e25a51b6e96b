#include "mScript/Atlantis/AtlantisComboBar.h"

#include "engine/template/TemplateFields.h"

VI_TEMPLATE_COMPONENT(AtlantisComboBar);
