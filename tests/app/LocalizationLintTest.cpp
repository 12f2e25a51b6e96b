/*
 * Holds the translation tables against what the game asks for. DataTerms gathers terms from the
 * JSON assets and CodeTerms from literals in the sources; the first test looks these up in each
 * table directly. Terms the code composes cannot be found that way, so AskComposedTerms requests
 * them and the test searches the log for a failed lookup. The other tests compare the tables with
 * the English one and the Chinese text with its font.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/locale/Localization.h"
#include "engine/render/Fonts.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Progression/ProgressionData.h"
#include "mScript/UI/Settings/PortraitUI.h"
#include "tests/support/Harness.h"

namespace {

using Terms = std::map<std::string, std::string>;  // term -> where it was found

// Keys of the data assets whose text values are terms; "Name" only in the campaign's files.
const std::set<std::string> kTermKeys = {
    "term", "title", "context", "IslandName", "ItemName", "Description", "WelfareTimeTextKeys"};

// Walks the whole tree, so a term key counts at any depth. emplace keeps the first file recorded
// for a term, which is the place a failure names.
void Collect(const nlohmann::json& j, const std::string& file, bool levels, Terms& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (kTermKeys.contains(it.key()) || (levels && it.key() == "Name")) {
                if (it->is_string() && !it->get<std::string>().empty())
                    out.emplace(it->get<std::string>(), file);
                // A term key may also hold a list of terms; entries that are not strings are left
                // to the recursion below.
                if (it->is_array())
                    for (const auto& v : *it)
                        if (v.is_string() && !v.get<std::string>().empty())
                            out.emplace(v.get<std::string>(), file);
            }
            Collect(*it, file, levels, out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j)
            Collect(v, file, levels, out);
    }
}

// Every term the templates and data assets of the build name.
Terms DataTerms() {
    Terms out;
    const std::string assets = engine::Paths::assetsPath();
    for (const std::string& path : engine::Files::ListFiles(assets, true)) {
        // The locale folder is skipped, or the tables' own text could be taken for terms in use.
        if (!path.ends_with(".json") || path.find("/locale/") != std::string::npos) continue;
        std::string text;
        if (!engine::Files::ReadAllText(path, text)) continue;
        // Comments are allowed and a syntax error gives a discarded value instead of an exception;
        // such a file is skipped.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
        if (j.is_discarded()) continue;
        // The extra 1 drops the slash, so a file is reported as "levels/a.json" rather than by its
        // full path.
        Collect(j, path.substr(assets.size() + 1), path.find("/levels/") != std::string::npos, out);
    }
    return out;
}

// Every text literal the game's code hands to the lookup.
Terms CodeTerms() {
    Terms out;
    // Matches a call whose whole argument is one or more adjacent string literals. A call with a
    // variable or a joined expression does not match, so terms built that way belong in
    // AskComposedTerms.
    const std::regex call(R"re(Localization::Get\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re");
    // The pattern contains a parenthesis followed by a quote, which would end a plain raw string;
    // the re delimiter prevents that.
    const std::regex piece(R"re("((?:[^"\\]|\\.)*)")re");
    const std::string src = std::string(VI_SOURCE_DIR) + "/src";
    for (const std::string& path : engine::Files::ListFiles(src, true)) {
        if (!path.ends_with(".cpp") && !path.ends_with(".h")) continue;
        std::string text;
        if (!engine::Files::ReadAllText(path, text)) continue;
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            const std::string literals = (*m)[1];
            std::string term;
            // Adjacent literals are joined as the language does it: "Play " "now" becomes the
            // single term "Play now".
            for (std::sregex_iterator p(literals.begin(), literals.end(), piece); p != end; ++p)
                term += (*p)[1];
            if (!term.empty()) out.emplace(term, path.substr(src.size() + 1));
        }
    }
    return out;
}

// Terms the code composes: every one it can produce, asked through the lookup.
void AskComposedTerms() {
    for (const char* title : PortraitUI::titles)
        engine::Localization::Get(title);
    // The levels include neighbours on both sides of a step, such as 200 and 201 or 500 and 501.
    // What the calls return is not needed here; a missing term shows in the log.
    for (int level : {1, 200, 201, 500, 501, 1100, 1101, 3400}) {
        LevelInfo info;
        info.levelIndex = level;
        info.ShowWorldName(false);
        info.ShowWorldName(true);
    }
    ProgressionData progress;
    for (int article = 1; article <= 60; ++article)
        progress.GetAtlantisWorldName(article);
}

// Gives the distinct markers, so a translation may reorder or repeat them: "{1} of {0}" and "{0}:
// {1}, {0}" both give {0} and {1}.
std::set<std::string> Markers(const std::string& text) {
    std::set<std::string> out;
    const std::regex marker(R"(\{\d+\})");
    for (std::sregex_iterator m(text.begin(), text.end(), marker), end; m != end; ++m)
        out.insert(m->str());
    return out;
}

// Decodes UTF-8: the lead byte gives the length n and the top bits, and each following byte adds
// six bits. For E4 B8 AD, n is 3 and cp goes 4, 0x138, 0x4E2D. The input is taken to be valid
// UTF-8; the size test in the inner loop stops a sequence cut off at the end from reading past the
// string.
std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        char32_t cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

class LocalizationLintTest : public engine::test::EngineTest {};

TEST_F(LocalizationLintTest, EveryTermOfTheTemplatesDataAndCodeIsInEveryTable) {
    Terms used = DataTerms();
    const Terms code = CodeTerms();
    // insert keeps existing entries, so a term found in both places is reported with its data
    // file.
    used.insert(code.begin(), code.end());
    // Without a minimum, a wrong folder or a pattern that matches nothing would let the test pass
    // on an empty set.
    ASSERT_GT(used.size(), 100u);
    const std::vector<std::string> languages = engine::Localization::TableLanguages();
    ASSERT_EQ(languages, (std::vector<std::string>{"Chinese (Simplified)", "English", "German"}));
    for (const std::string& language : languages) {
        const auto& table = engine::Localization::Terms(language);
        std::string missing;
        int count = 0;
        for (const auto& [term, where] : used) {
            if (table.contains(term)) continue;
            missing += "\n  \"" + term + "\"  (" + where + ")";
            ++count;
        }
        EXPECT_EQ(count, 0) << language << " has no translation of:" << missing;
    }
    // The composed ones are found by asking for them.
    for (const std::string& language : languages) {
        engine::Localization::SetCurrentLanguage(language, false);
        // Cleared after the switch, so the lines searched below come from this language's lookups.
        log().Clear();
        AskComposedTerms();
        // The message is built only on failure, when the log holds at least one line, so front()
        // has something to return.
        EXPECT_FALSE(log().Contains("No translation")) << language << ": " << log().Lines().front().text;
    }
}

TEST_F(LocalizationLintTest, EveryTableHasTheEnglishTermsWithTheirMarkersAndNothingElse) {
    const auto& english = engine::Localization::Terms(engine::Localization::kEnglish);
    ASSERT_FALSE(english.empty());
    for (const std::string& language : engine::Localization::TableLanguages()) {
        const auto& table = engine::Localization::Terms(language);
        for (const auto& [term, text] : table) {
            EXPECT_TRUE(english.contains(term)) << language << ": \"" << term << "\" is not an English term";
            EXPECT_FALSE(text.empty()) << language << ": \"" << term << "\" is empty";
            // at() throws on an absent key, and the absence is already reported above.
            if (english.contains(term)) {
                EXPECT_EQ(Markers(text), Markers(english.at(term))) << language << ": \"" << term << "\"";
            }
        }
        // Equal size, together with every term being an English one, means that no English term is
        // missing.
        EXPECT_EQ(table.size(), english.size()) << language;
    }
}

TEST_F(LocalizationLintTest, EveryGlyphOfTheChineseTableIsInItsFont) {
    const int face = engine::Fonts::FaceId(engine::Fonts::kMicroHei);
    // One common character is tried first, so a missing font gives a single clear message instead
    // of a list of the table's glyphs.
    ASSERT_TRUE(engine::Fonts::HasGlyph(face, U'中'))
        << engine::Fonts::kMicroHeiFile << " is missing: scripts/deps.sh installs fonts-wqy-microhei";
    std::string missing;
    for (const auto& [term, text] : engine::Localization::Terms("Chinese (Simplified)")) {
        for (char32_t cp : CodePoints(text))
            if (cp != U' ' && !engine::Fonts::HasGlyph(face, cp))
                missing += " U+" + std::to_string(static_cast<unsigned>(cp)) + " in \"" + term + "\";";
    }
    EXPECT_TRUE(missing.empty()) << missing;
}

}  // namespace
