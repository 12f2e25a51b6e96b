/*
 * Checks how a language is chosen and how a term is looked up in it. The fixture writes an English
 * table, a smaller German one and an unreadable one to a test folder, points the assets path there
 * and resets the localization. Tests that depend on the locale set the environment variables
 * through a scoped helper, because the values of the machine running them would otherwise decide
 * the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/locale/Localization.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "engine/util/PlayerPrefs.h"
#include "tests/support/Harness.h"

using engine::Localization;

namespace {

// Sets (or clears) an environment variable for the test and puts it back afterwards.
class EnvVar {
  public:
    // The old value is copied before the change, since the pointer from getenv may not survive a
    // setenv. Only the pointer to the name is kept, so the name must outlive the object, as a
    // literal does.
    EnvVar(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        Set(value);
    }
    ~EnvVar() { Set(_old ? _old->c_str() : nullptr); }

  private:
    void Set(const char* value) {
        if (value)
            setenv(_name, value, 1);
        else
            unsetenv(_name);
    }
    const char* _name;
    // Empty when the variable was not set, which differs from being set to an empty string: the
    // first is undone by unsetting it.
    std::optional<std::string> _old;
};

// Two small tables in a folder of their own; the language is left to choose.
class LocalizationTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::string assets = DataFile("assets");
        engine::Files::WriteAllText(engine::Files::Combine(assets, "locale/en.json"),
                                    R"({"language": "English",
            "code": "en", "terms": {"Play": "Play", "Coin_Desc": "Coins to start levels", "Only English": "Only in English"}})");
        engine::Files::WriteAllText(engine::Files::Combine(assets, "locale/de.json"),
                                    R"({"language": "German",
            "code": "de", "terms": {"Play": "Spielen", "Coin_Desc": "Münzen"}})");
        engine::Files::WriteAllText(engine::Files::Combine(assets, "locale/broken.json"), "{not json");
        engine::Paths::SetAssetsPath(assets);
        Localization::Reset();
    }
};

TEST_F(LocalizationTest, TheLanguageThenEnglishThenTheTermItselfWithOneWarningPerMissingTerm) {
    Localization::SetCurrentLanguage("German", false);
    EXPECT_EQ(Localization::Get("Play"), "Spielen");
    EXPECT_EQ(Localization::Get("Only English"), "Only in English");
    EXPECT_EQ(Localization::Get("Nowhere"), "Nowhere");
    EXPECT_EQ(Localization::Get("Nowhere"), "Nowhere");
    // The English fallback counts as a missing German term and is warned about; "Nowhere" was
    // looked up twice but logged once.
    EXPECT_EQ(log().CountOf("No translation of \"Only English\" in German"), 1u);
    EXPECT_EQ(log().CountOf("No translation of \"Nowhere\" in German"), 1u);
    EXPECT_FALSE(log().Contains("\"Play\""));
    EXPECT_TRUE(log().Contains("Translation table unreadable"));

    // A language without a table reads English, and says so once.
    Localization::SetCurrentLanguage("Dutch", false);
    EXPECT_EQ(Localization::Get("Coin_Desc"), "Coins to start levels");
    EXPECT_EQ(Localization::Get("Play"), "Play");
    EXPECT_EQ(log().CountOf("No translation table for Dutch"), 1u);
}

TEST_F(LocalizationTest, TheLanguageAskedForThenTheStoredChoiceThenTheLocale) {
    // With the other two variables unset, LANG alone decides.
    EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "de_DE.UTF-8");
    Localization::Start();
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(Localization::Get("Play"), "Spielen");

    // Asked for on the command line: kept for the next start, which asks for nothing.
    Localization::Start("English");
    EXPECT_EQ(Localization::Get("Play"), "Play");
    // These resets stand for a new run. They leave the stored choice in place, as the English
    // found below shows, whereas DeleteAll further down removes it.
    engine::PlayerPrefs::Reset();
    Localization::Reset();
    Localization::Start();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");

    // A choice made for the run only is not kept.
    Localization::SetCurrentLanguage("German", false);
    engine::PlayerPrefs::Reset();
    Localization::Reset();
    Localization::Start();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");

    // LC_ALL wins over LANG, as the C library reads them.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    // A second guard on the same variable: it is destroyed first and unsets LC_ALL, then the outer
    // guard restores the value from before the test.
    EnvVar allSet("LC_ALL", "zh_CN.UTF-8");
    Localization::Reset();
    Localization::Start();
    EXPECT_EQ(Localization::CurrentLanguage(), "Chinese (Simplified)");
    EXPECT_EQ(Localization::CurrentLanguageCode(), "zh");
}

TEST_F(LocalizationTest, LocaleValuesNameTheGamesLanguages) {
    // The region matters for some languages only: nl_NL and nl_BE differ, as do zh_CN and zh_TW,
    // while pt_BR gives plain Portuguese. Locales that name no known language give an empty
    // string.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"de_DE.UTF-8", "German"},
        {"en_GB", "English"},
        {"nl_NL.UTF-8", "Dutch (Netherlands)"},
        {"nl_BE.UTF-8", "Dutch"},
        {"nb_NO", "Norwegian"},
        {"zh_CN.UTF-8", "Chinese (Simplified)"},
        {"zh_TW.Big5", "Chinese (Traditional)"},
        {"pt_BR@latin", "Portuguese"},
        {"ja", "Japanese"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"xx_YY", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Localization::LanguageFromLocale(c.locale), c.language) << c.locale;
    // This locale names no language, so the system language falls back to English.
    EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "C.UTF-8");
    EXPECT_EQ(Localization::SystemLanguage(), "English");
}

}  // namespace
