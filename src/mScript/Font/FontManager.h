#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/Text.h"

// Chooses the labels' font set once, when it is made, from the current language: set 1 for the
// fourteen languages written in the Latin alphabet the game supports, set 0 for every other one. A
// language change takes effect at the next start. Kept across scene changes.
class FontManager : public engine::Component {
  public:
    // The languages that select set 1, as the localisation spells them.
    static const std::array<const char*, 14> kLatinLanguages;

    static FontManager* Instance() { return _instance; }
    static void SetInstance(FontManager* manager) { _instance = manager; }

    // The faces of set 0 and set 1 (font faces by name).
    std::string font0 = "WenQuanYi Micro Hei";
    std::string font1 = "DejaVu Sans";
    // Each set's materials, indexed alike: 0 plain, 1 outlined, 2 shadowed.
    std::vector<engine::FontMaterial> materials0;
    std::vector<engine::FontMaterial> materials1;
    // The chosen set.
    int index = 1;

    void SetFont(engine::Text* text, int material);
    static int SetOf(const std::string& language);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static FontManager* _instance;
};
