/*
 * Looks up the object's text label in Awake and hands it to the FontManager in Start; without a
 * manager by then, the label keeps its font.
 */
#include "mScript/Font/LocalizeFont.h"

#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/Font/FontManager.h"

VI_TEMPLATE_COMPONENT(LocalizeFont, f.Field("materialIndex", &LocalizeFont::materialIndex));

void LocalizeFont::Awake() {
    text = GetComponent<engine::Text>();
}

void LocalizeFont::Start() {
    FontManager* fonts = FontManager::Instance();
    if (fonts == nullptr) {
        engine::Log::Warning("LocalizeFont on " + name() + " before any FontManager");
        return;
    }
    fonts->SetFont(text.get(), materialIndex);
}
