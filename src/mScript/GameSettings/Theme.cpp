/*
 * Binds the card theme name to its template field.
 */
#include "mScript/GameSettings/Theme.h"

#include "engine/template/TemplateFields.h"

VI_TEMPLATE_COMPONENT(Theme, f.Field("currentCardTheme", &Theme::currentCardTheme););
