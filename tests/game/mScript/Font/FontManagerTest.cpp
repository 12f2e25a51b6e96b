/*
 * Checks which of two font sets a language selects and that the labels of the real settings panel
 * draw with it. SetOf is tested alone by name, while the fixtures start the game in English or
 * Simplified Chinese and read the labels once the panel is open. A FontManager chooses its set
 * when it starts, so a later change of language shows only in a new manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "mScript/Font/FontManager.h"
#include "mScript/Font/LocalizeFont.h"
#include "tests/game/mScript/UI/Settings/SettingsFixture.h"

namespace {

TEST(FontSets, OnlyTheFourteenLatinNamesSpelledExactlyChooseSetOne) {
    struct Case {
        const char* language;
        int set;
    };
    // The whole name counts, including case and region: "Dutch (Netherlands)" gives set 1, while
    // "Dutch" and "english" fall back to 0.
    for (const Case& c :
         {Case{"English", 1}, Case{"German", 1}, Case{"Dutch (Netherlands)", 1}, Case{"Finnish", 1},
          Case{"Dutch", 0}, Case{"english", 0}, Case{"Chinese (Simplified)", 0}, Case{"Japanese", 0},
          Case{"Russian", 0}, Case{"", 0}})
        EXPECT_EQ(FontManager::SetOf(c.language), c.set) << c.language;
}

// The real game started in a language; the settings panel's labels carry LocalizeFont.
class FontsTest : public SettingsTest {
  protected:
    explicit FontsTest(const char* language) : SettingsTest(Options(language)) {}
    // Static, because it is called to build the argument for the base class, before this object's
    // base exists.
    static engine::test::HarnessOptions Options(const char* language) {
        engine::test::HarnessOptions o;
        o.language = language;
        return o;
    }
    // A label of the panel with its font component, and that component's material index.
    engine::Text* Title(int& material) {
        OpenPanel();
        for (auto* f : Settings().PlayerSettinsPanel->GetComponentsInChildren<LocalizeFont>()) {
            // Takes the first label with material index 1. If there is none, material stays as the
            // caller set it and the result is null.
            if (f->materialIndex != 1) continue;
            material = f->materialIndex;
            return f->gameObject()->GetComponent<engine::Text>();
        }
        return nullptr;
    }
};

class EnglishFontsTest : public FontsTest {
  protected:
    EnglishFontsTest() : FontsTest("English") {}
};

class ChineseFontsTest : public FontsTest {
  protected:
    ChineseFontsTest() : FontsTest("Chinese (Simplified)") {}
};

TEST_F(EnglishFontsTest, LatinLanguagesDrawInSetOneWithItsMaterials) {
    FontManager& fonts = *FontManager::Instance();
    EXPECT_EQ(fonts.index, 1);
    int material = -1;
    engine::Text* title = Title(material);
    // Has to stop the test before material is used as an index: with no label found it is still
    // -1, which as size_t would be far out of range.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font(), fonts.font1);
    EXPECT_EQ(title->material().style, fonts.materials1[static_cast<size_t>(material)].style);
    EXPECT_EQ(title->material().style, engine::FontMaterial::Style::Outline);
    EXPECT_EQ(Settings().TotalStarText->font(), fonts.font1);
    EXPECT_TRUE(log().Contains("Fonts for English: set 1, DejaVu Sans"));
}

TEST_F(ChineseFontsTest, OtherLanguagesDrawInSetZeroAndTheirTexts) {
    FontManager& fonts = *FontManager::Instance();
    EXPECT_EQ(fonts.index, 0);
    EXPECT_EQ(fonts.font0, "WenQuanYi Micro Hei");
    int material = -1;
    engine::Text* title = Title(material);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->font(), fonts.font0);
    EXPECT_EQ(engine::Localization::Get("Music"), "音乐");
    // Switching at run time keeps the set until the next start.
    engine::Localization::SetCurrentLanguage("English");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");
    EXPECT_EQ(FontManager::Instance()->index, 0);
    // The next start's manager chooses from the new language.
    engine::GameObject* next = engine::Templates::Instantiate("FontManager");
    ASSERT_NE(next, nullptr);
    // The new manager takes over as the instance although the old one still exists, so Instance()
    // is asked again here; the fonts reference still means the old one.
    EXPECT_EQ(FontManager::Instance(), next->GetComponent<FontManager>());
    EXPECT_EQ(FontManager::Instance()->index, 1);
}

}  // namespace
