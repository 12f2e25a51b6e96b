#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every text shown to the player goes through here. The current language's table answers first,
// then the English one, then the term itself; each term missing from the current language is
// warned about once. Tables are <assets>/locale/*.json:
//   {"language": "German", "code": "de", "terms": {"Play": "Spielen", ...}}
// The current language is chosen at start: the one asked for (the command line), else the
// player's stored choice, else the system locale (LC_ALL, LC_MESSAGES, LANG), else English.
class Localization {
  public:
    static constexpr const char* kEnglish = "English";
    // The preference that keeps the player's choice.
    static constexpr const char* kPreferenceKey = "Language";

    static std::string Get(std::string_view term);
    // The current language's own entry only, without fallbacks or warnings.
    static bool TryGet(std::string_view term, std::string& out);

    // Chooses the language as a start does; an empty request means none.
    static void Start(const std::string& requested = "");
    // The language's name as the game spells it ("English", "Dutch (Netherlands)").
    static std::string CurrentLanguage();
    // Its two-letter code ("en", "zh"), as the device's locale reports it.
    static std::string CurrentLanguageCode();
    // Later lookups use this language; remember keeps it as the player's choice for later starts.
    static void SetCurrentLanguage(const std::string& name, bool remember = true);

    // The language of a locale value such as "de_DE.UTF-8" or "zh_CN"; empty when it names none.
    static std::string LanguageFromLocale(std::string_view locale);
    // The system locale's language; English when the environment names none.
    static std::string SystemLanguage();
    static std::string CodeOfLanguage(const std::string& name);

    // The languages that have a table, and a table's terms (empty for an unknown language).
    static std::vector<std::string> TableLanguages();
    static const std::map<std::string, std::string, std::less<>>& Terms(const std::string& language);

    // Forgets the tables and the current language (tests; the next use reads them again).
    static void Reset();
};

}  // namespace engine
