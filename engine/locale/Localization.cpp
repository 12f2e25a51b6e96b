/*
 * Answers text lookups from translation tables that are read from disk on first need, and settles
 * which language is current. A lookup takes the lock, makes sure the tables are read and a
 * language is chosen, then tries that language, English and finally the term itself. All state
 * sits behind one mutex that is not recursive, so a public method must not call another locking
 * one while it holds the lock; the helpers that take a State expect the lock to be held already.
 */
#include "engine/locale/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "engine/util/PlayerPrefs.h"

namespace engine {

namespace {

using TermMap = std::map<std::string, std::string, std::less<>>;

struct Table {
    std::string code;
    TermMap terms;
};

struct State {
    std::mutex lock;
    bool tablesRead = false;
    std::map<std::string, Table> tables;  // by language name
    std::string current;                  // empty until chosen
    // Holds two kinds of entry: a language name for a missing table, and language, newline, term
    // for a missing translation.
    std::set<std::string> warned;
};

State& S() {
    // Never deleted, so lookups during static teardown still find a live object.
    static State* s = new State();
    return *s;
}

const StaticReset::Registrar s_reset{[] { Localization::Reset(); }};

// The locale's language codes and the names the game uses for them.
struct Known {
    const char* code;
    const char* region;  // "" for any
    const char* name;
};
// Searched from the top, so a row with a region must stand before the row of the same code that
// takes any region. Several rows may share a name; the first of them gives the code for that name.
constexpr Known kKnown[] = {
    {"da", "", "Danish"},
    {"de", "", "German"},
    {"en", "", "English"},
    {"is", "", "Icelandic"},
    {"sv", "", "Swedish"},
    {"fr", "", "French"},
    {"nl", "NL", "Dutch (Netherlands)"},
    {"nl", "", "Dutch"},
    {"nb", "", "Norwegian"},
    {"nn", "", "Norwegian"},
    {"no", "", "Norwegian"},
    {"ms", "", "Malay"},
    {"es", "", "Spanish"},
    {"id", "", "Indonesian"},
    {"pt", "", "Portuguese"},
    {"it", "", "Italian"},
    {"fi", "", "Finnish"},
    {"zh", "TW", "Chinese (Traditional)"},
    {"zh", "HK", "Chinese (Traditional)"},
    {"zh", "", "Chinese (Simplified)"},
    {"ja", "", "Japanese"},
    {"ko", "", "Korean"},
    {"ru", "", "Russian"},
    {"uk", "", "Ukrainian"},
    {"pl", "", "Polish"},
    {"cs", "", "Czech"},
    {"hu", "", "Hungarian"},
    {"ro", "", "Romanian"},
    {"el", "", "Greek"},
    {"tr", "", "Turkish"},
    {"ar", "", "Arabic"},
    {"he", "", "Hebrew"},
    {"hi", "", "Hindi"},
    {"th", "", "Thai"},
    {"vi", "", "Vietnamese"},
};

void ReadTables(State& s) {
    if (s.tablesRead) return;
    // Set before reading, so a missing folder or a broken file is not tried again on each lookup;
    // only Reset allows another read.
    s.tablesRead = true;
    const std::string dir = Files::Combine(Paths::assetsPath(), "locale");
    for (const std::string& path : Files::ListFiles(dir)) {
        if (!path.ends_with(".json")) continue;
        std::string text;
        nlohmann::json j;
        if (!Files::ReadAllText(path, text) || !Json::TryParse(text, j) || !j.is_object()) {
            Log::Warning("Translation table unreadable: " + path);
            continue;
        }
        const std::string language = Json::Get<std::string>(j, "language", "");
        const auto terms = j.find("terms");
        if (language.empty() || terms == j.end() || !terms->is_object()) {
            Log::Warning("Translation table without a language or terms: " + path);
            continue;
        }
        // Files that name the same language merge into one table. For a term in both, the file
        // listed later wins, and its code replaces the earlier one.
        Table& table = s.tables[language];
        table.code = Json::Get<std::string>(j, "code", "");
        for (auto it = terms->begin(); it != terms->end(); ++it)
            if (it->is_string()) table.terms[it.key()] = it->get<std::string>();
    }
}

// The locale's choice, else the preference, else the system.
void EnsureCurrent(State& s) {
    if (!s.current.empty()) return;
    const std::string saved = PlayerPrefs::GetString(Localization::kPreferenceKey, "");
    // The saved name is taken as it is, even if no table exists for it; Get then warns and falls
    // back.
    s.current = saved.empty() ? Localization::SystemLanguage() : saved;
}

const TermMap* Find(State& s, const std::string& language) {
    auto it = s.tables.find(language);
    return it == s.tables.end() ? nullptr : &it->second.terms;
}

}  // namespace

std::string Localization::Get(std::string_view term) {
    State& s = S();
    std::lock_guard g(s.lock);
    ReadTables(s);
    EnsureCurrent(s);
    if (const TermMap* own = Find(s, s.current)) {
        if (auto it = own->find(term); it != own->end()) return it->second;
    } else if (s.warned.insert(s.current).second) {
        Log::Warning("No translation table for " + s.current + ": texts fall back to English");
    }
    // The newline keeps these keys apart from the bare language names in the same set.
    std::string key = s.current + '\n';
    key.append(term);
    if (s.warned.insert(key).second)
        Log::Warning("No translation of \"" + std::string(term) + "\" in " + s.current);
    // When English is itself the current language, this looks in the same table again, misses, and
    // the term is returned.
    if (const TermMap* english = Find(s, kEnglish)) {
        if (auto it = english->find(term); it != english->end()) return it->second;
    }
    return std::string(term);
}

bool Localization::TryGet(std::string_view term, std::string& out) {
    State& s = S();
    std::lock_guard g(s.lock);
    ReadTables(s);
    EnsureCurrent(s);
    const TermMap* own = Find(s, s.current);
    // out is left untouched on each false return, so a caller can preset a default.
    if (own == nullptr) return false;
    auto it = own->find(term);
    if (it == own->end()) return false;
    out = it->second;
    return true;
}

void Localization::Start(const std::string& requested) {
    if (!requested.empty()) {
        // A requested language is also saved as the preference, so a later start without a request
        // uses it. This runs before the lock is taken because SetCurrentLanguage locks too.
        SetCurrentLanguage(requested, true);
        return;
    }
    State& s = S();
    std::lock_guard g(s.lock);
    // Emptied first because EnsureCurrent keeps a language that is already set.
    s.current.clear();
    EnsureCurrent(s);
}

std::string Localization::CurrentLanguage() {
    State& s = S();
    std::lock_guard g(s.lock);
    EnsureCurrent(s);
    return s.current;
}

std::string Localization::CurrentLanguageCode() {
    // The two calls lock one after the other, never nested.
    return CodeOfLanguage(CurrentLanguage());
}

void Localization::SetCurrentLanguage(const std::string& name, bool remember) {
    // An empty name would mean "not chosen yet" to EnsureCurrent, so it is ignored.
    if (name.empty()) return;
    {
        // The lock covers only the assignment; the preference is written after it is released.
        State& s = S();
        std::lock_guard g(s.lock);
        s.current = name;
    }
    if (remember) {
        PlayerPrefs::SetString(kPreferenceKey, name);
        PlayerPrefs::Save();
    }
}

std::string Localization::LanguageFromLocale(std::string_view locale) {
    // "de_DE.UTF-8@euro": the language, then the region after '_' up to '.' or '@'.
    std::string code, region;
    std::size_t i = 0;
    // The cast to unsigned char is needed because isalpha and tolower are undefined for negative
    // char values.
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++]))));
    // Turns away values that are not language codes: "C" has one letter and "POSIX" five.
    if (code.size() < 2 || code.size() > 3) return "";
    if (i < locale.size() && locale[i] != '_' && locale[i] != '.' && locale[i] != '@' && locale[i] != '-')
        return "";
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++]))));
    }
    // "zh_TW" matches its own row, while "zh_CN" passes the TW and HK rows and reaches the one for
    // any region, "Chinese (Simplified)".
    for (const Known& k : kKnown) {
        if (code != k.code) continue;
        if (*k.region == '\0' || region == k.region) return k.name;
    }
    return "";
}

std::string Localization::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value == nullptr || *value == '\0') continue;
        // The first variable that is set decides, as the C library's lookup does.
        const std::string name = LanguageFromLocale(value);
        // A value that names no known language, such as "C.UTF-8", gives English at once; the
        // remaining variables are not consulted.
        return name.empty() ? kEnglish : name;
    }
    return kEnglish;
}

std::string Localization::CodeOfLanguage(const std::string& name) {
    {
        State& s = S();
        std::lock_guard g(s.lock);
        ReadTables(s);
        auto it = s.tables.find(name);
        // A table's own code comes first, cut to two characters: "zh-CN" becomes "zh". A shorter
        // one is passed over for the built-in list.
        if (it != s.tables.end() && it->second.code.size() >= 2) return it->second.code.substr(0, 2);
    }
    // "Norwegian" yields "nb", the first of its three rows. A name found nowhere yields "en".
    for (const Known& k : kKnown)
        if (name == k.name) return k.code;
    return "en";
}

std::vector<std::string> Localization::TableLanguages() {
    State& s = S();
    std::lock_guard g(s.lock);
    ReadTables(s);
    std::vector<std::string> out;
    for (const auto& [name, table] : s.tables)
        out.push_back(name);
    return out;
}

const std::map<std::string, std::string, std::less<>>& Localization::Terms(const std::string& language) {
    // Gives an unknown language something lasting to refer to, since the result is a reference.
    static const TermMap kNone;
    State& s = S();
    std::lock_guard g(s.lock);
    ReadTables(s);
    const TermMap* t = Find(s, language);
    // The reference outlives the lock and points into the stored tables, so it must not be used
    // after Reset clears them.
    return t ? *t : kNone;
}

void Localization::Reset() {
    State& s = S();
    std::lock_guard g(s.lock);
    s.tablesRead = false;
    s.tables.clear();
    s.current.clear();
    // With this emptied too, each warning can appear once more.
    s.warned.clear();
}

}  // namespace engine
