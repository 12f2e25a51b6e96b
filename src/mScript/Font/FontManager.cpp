/*
 * Picks one of two font sets from the current language and applies its face and materials to
 * labels. Awake makes the choice, stores it in index and makes the face the default; SetFont later
 * reads index for each label. Awake therefore has to run before labels ask for their font, or they
 * get set 1, the initial value of index.
 */
#include "mScript/Font/FontManager.h"

#include <algorithm>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/locale/Localization.h"
#include "engine/render/Fonts.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"

FontManager* FontManager::_instance = nullptr;

const std::array<const char*, 14> FontManager::kLatinLanguages = {
    "Danish",    "German", "English", "Icelandic",  "Swedish",    "French",  "Dutch (Netherlands)",
    "Norwegian", "Malay",  "Spanish", "Indonesian", "Portuguese", "Italian", "Finnish"};

namespace {
engine::StaticReset::Registrar s_reset{[] { FontManager::ResetStatics(); }};
}

VI_TEMPLATE_COMPONENT(FontManager, f.Field("font0", &FontManager::font0);
                      f.Field("font1", &FontManager::font1); f.Field("materials0", &FontManager::materials0);
                      f.Field("materials1", &FontManager::materials1));

void FontManager::ResetStatics() {
    _instance = nullptr;
}

// The match is exact, including case, so a language name spelt differently from the table falls to
// set 0.
int FontManager::SetOf(const std::string& language) {
    return std::find(kLatinLanguages.begin(), kLatinLanguages.end(), language) != kLatinLanguages.end() ? 1
                                                                                                        : 0;
}

void FontManager::Awake() {
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    const std::string language = engine::Localization::CurrentLanguage();
    index = SetOf(language);
    const std::string& face = index == 1 ? font1 : font0;
    // Labels without a font of their own draw in the set's face too.
    engine::Fonts::SetDefaultFace(face);
    const int id = engine::Fonts::FaceId(face);
    const auto start = std::chrono::steady_clock::now();
    // The returned font is not used: the call opens the face now, and the time it takes goes into
    // the log line.
    engine::Fonts::Get(32, false, id);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Adding 0.5 before the cast rounds to the nearest millisecond: 12.6 is logged as 13.
    engine::Log::Info("Fonts for " + language + ": set " + std::to_string(index) + ", " + face +
                      " (opened in " + std::to_string(static_cast<int>(ms + 0.5)) + " ms)");
}

void FontManager::OnDestroy() {
    // A manager that has already been replaced must not clear its successor's pointer.
    if (_instance == this) _instance = nullptr;
}

void FontManager::SetFont(engine::Text* text, int material) {
    if (text == nullptr) return;
    const std::vector<engine::FontMaterial>& materials = index == 1 ? materials1 : materials0;
    text->SetFont(index == 1 ? font1 : font0);
    if (material >= 0 && material < static_cast<int>(materials.size())) {
        text->SetMaterial(materials[static_cast<std::size_t>(material)]);
    } else {
        engine::Log::Warning("No font material " + std::to_string(material) + " in set " +
                             std::to_string(index));
        // An index outside the set's list gets a default-made material, so the label does not keep
        // one meant for another face.
        text->SetMaterial(engine::FontMaterial{});
    }
}
