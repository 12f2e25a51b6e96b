/*
 * Converts card layouts and hand stocks between JSON text and structs. Reading is lenient per
 * field, so a missing or mistyped value becomes a default, while text that does not parse gives
 * null. One parser serves both the compact and the long key set, but the compact path alone goes
 * on to the dealability check, which is why GetLevel returns checked layouts and the level report
 * works on unchecked ones. The shared state is the layout source pointer, which has to be set
 * before a level that borrows another's layout is fetched.
 */
#include "mScript/Level/LevelLoader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/util/Log.h"

using nlohmann::json;

namespace {

// Out-of-range numbers read as 0 too: a cast would be undefined.
int32_t ToInt(const json& v) {
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        return i >= INT32_MIN && i <= INT32_MAX ? static_cast<int32_t>(i) : 0;
    }
    if (!v.is_number()) return 0;
    const double d = v.get<double>();
    // The open bounds lie one beyond the int range, because the cast truncates: 2147483647.5
    // passes and becomes 2147483647, while 2147483648.0 gives 0.
    return d > INT32_MIN - 1.0 && d < INT32_MAX + 1.0 ? static_cast<int32_t>(d) : 0;
}

// A missing or non-numeric value reads as 0.
float Number(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return 0.0f;
    const double d = it->get<double>();
    // A double too large for a float, such as 1e39, also gives 0, since narrowing it would be
    // undefined.
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : 0.0f;
}

int32_t Int(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? 0 : ToInt(*it);
}

std::string Text(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

std::vector<int32_t> IntList(const json& obj, const char* key) {
    std::vector<int32_t> out;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array()) return out;
    out.reserve(it->size());
    // An element that is not a number becomes 0 instead of being dropped, so the list keeps its
    // length and order.
    for (const auto& v : *it)
        out.push_back(ToInt(v));
    return out;
}

// A compact lock, stored one higher than the record's value: 0, missing or not a number means -1.
// False when the stored number leaves no 32-bit record value.
bool Lock(const json& obj, const char* key, int32_t& out) {
    out = -1;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return true;
    double stored = 0.0;
    if (it->is_number_integer()) {
        stored = static_cast<double>(it->get<int64_t>());
    } else {
        // The fraction goes before the range test and the shift, so 1.9 counts as 1 and yields 0.
        stored = std::trunc(it->get<double>());
    }
    // The lower bound is exclusive because one is subtracted next: INT32_MIN would overflow, while
    // INT32_MAX still fits.
    if (!(stored > INT32_MIN && stored <= INT32_MAX)) return false;
    out = static_cast<int32_t>(stored) - 1;
    return true;
}

// The object test lets callers pass a root that is an array or a number. The result points into
// obj and is valid only as long as obj is.
const json* Member(const json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// With exceptions switched off, a syntax error comes back as a discarded value and gives null,
// whereas valid JSON of the wrong shape gives an empty layout. The compact flag picks the key
// names. The fault text is filled for compact lock errors alone, and parsing carries on after one,
// so the caller has to look at it.
std::shared_ptr<LevelData> Parse(std::string_view text, bool compact, std::string* fault = nullptr) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return nullptr;
    auto data = std::make_shared<LevelData>();
    const json* config = Member(doc, compact ? "f" : "config");
    if (config == nullptr || !config->is_object()) return data;
    Config& c = data->config;
    c.param = Int(*config, compact ? "p" : "param");
    c.suit = IntList(*config, compact ? "n" : "suit");
    const json* cards = Member(*config, "cards");
    if (cards == nullptr || !cards->is_array()) return data;
    c.cards.reserve(cards->size());
    for (const json& e : *cards) {
        CardLevelData card;
        if (!e.is_object()) {
            // An entry that is not an object still takes a slot with default fields, so the cards
            // after it keep the positions that ids and covers refer to.
            c.cards.push_back(card);
            continue;
        }
        if (compact) {
            card.covers = IntList(e, "v");
            card.faceUp = Int(e, "u");
            card.id = Int(e, "i");
            card.rotation = Number(e, "r");
            card.type = Text(e, "t");
            card.rank = Int(e, "a");
            card.suit = Text(e, "s");
            if (!Lock(e, "b", card.sandLocked) || !Lock(e, "h", card.waterLocked)) {
                // The card is not pushed yet, so the current size is its index. A later fault does
                // not replace the first one.
                if (fault != nullptr && fault->empty())
                    *fault = "card " + std::to_string(c.cards.size()) + " has a lock value out of range";
            }
            card.x = Number(e, "x");
            card.y = Number(e, "y");
            card.z = Number(e, "z");
        } else {
            card.covers = IntList(e, "covers");
            card.faceUp = Int(e, "faceUp");
            card.id = Int(e, "id");
            card.rotation = Number(e, "rotation");
            card.type = Text(e, "type");
            card.rank = Int(e, "rank");
            card.suit = Text(e, "suit");
            card.sandLocked = Int(e, "sandLocked");
            card.waterLocked = Int(e, "waterLocked");
            card.x = Number(e, "x");
            card.y = Number(e, "y");
            card.z = Number(e, "z");
        }
        c.cards.push_back(std::move(card));
    }
    return data;
}

}  // namespace

std::shared_ptr<LevelData> LevelLoader::GetLevel(const LevelInfo* levelInfo) {
    if (levelInfo == nullptr) return nullptr;
    const std::string* text = &levelInfo->LevelDataText;
    // A level's own text wins, and the source is asked just when that text is empty. The string it
    // returns is used in place, so it has to stay alive until ReadCompact is done.
    if (text->empty() && levelInfo->layoutOf > 0 && s_layoutSource != nullptr)
        text = s_layoutSource(*levelInfo);
    if (text == nullptr || text->empty()) return nullptr;
    return ReadCompact(*text);
}

std::shared_ptr<HandLevelData> LevelLoader::GetHandLevel(const LevelInfo* levelinfo) {
    if (levelinfo == nullptr) {
        engine::Log::Info("Empty levelinfo");
        return nullptr;
    }
    // Empty text is not valid JSON, so a level without a fixed stock gives null here and logs
    // nothing.
    return ReadHand(levelinfo->HandCardDataText);
}

LevelReport LevelLoader::GetLevelReport(const TextAsset& textAsset) {
    LevelReport report;
    report.name = textAsset.name;
    std::shared_ptr<LevelData> data = ReadLong(textAsset.text);
    // Text that does not parse yields a report with its name filled in and the other fields at
    // their defaults.
    if (data == nullptr) return report;
    report.par = data->config.param;
    report.cardCount = static_cast<int32_t>(data->config.cards.size());
    std::map<std::string, int32_t> types;
    std::map<int32_t, int32_t> coverCounts;
    for (const CardLevelData& card : data->config.cards) {
        // Upper-casing merges "dr" and "DR" into one tally, and the comparisons further down rely
        // on it.
        ++types[Upper(card.type)];
        for (int32_t id : card.covers)
            ++coverCounts[id];
    }
    for (const auto& [id, count] : coverCounts)
        report.layers = std::max(report.layers, count);
    // Type "N" goes into no tally, while an empty or unknown type adds to othersCount.
    for (const auto& [type, count] : types) {
        if (type == "W") {
            report.waterCount = count;
        } else if (type == "DR") {
            report.deepGrassCount = count;
        } else if (type == "R") {
            report.grassCount = count;
        } else if (type == "S") {
            report.sandCount = count;
        } else if (type != "N") {
            report.othersCount += count;
        }
    }
    return report;
}

std::shared_ptr<LevelData> LevelLoader::ReadCompact(std::string_view text) {
    std::string fault;
    std::shared_ptr<LevelData> data = Parse(text, true, &fault);
    if (data == nullptr) {
        engine::Log::Warning("Level layout is not valid JSON");
        return nullptr;
    }
    // A lock fault skips the dealability check, so its message is the one that gets logged.
    if (!fault.empty() || !IsDealable(*data, &fault)) {
        engine::Log::Warning("Level layout rejected: " + fault);
        return nullptr;
    }
    return data;
}

// Rotation and coordinates are cut to whole numbers, so an x of 12.7 is written as 12 and its
// fraction does not survive a round trip. The long form keeps it.
std::string LevelLoader::WriteCompact(const LevelData& data) {
    // Keys whose value reads back the same when missing are left out.
    json cards = json::array();
    for (const CardLevelData& c : data.config.cards) {
        json e = json::object();
        e["i"] = c.id;
        e["v"] = c.covers;
        if (c.faceUp != 0) e["u"] = c.faceUp;
        // The cut comes before the zero test, so a rotation of 0.5 is left out and reads back as
        // 0.
        if (int r = static_cast<int>(c.rotation); r != 0) e["r"] = r;
        if (!c.type.empty()) e["t"] = c.type;
        if (c.rank != 0) e["a"] = c.rank;
        if (!c.suit.empty()) e["s"] = c.suit;
        // This is the reverse of the shift in Lock: -1 becomes 0 and is left out, 0 is stored as
        // 1.
        if (c.sandLocked + 1 != 0) e["b"] = c.sandLocked + 1;
        if (c.waterLocked + 1 != 0) e["h"] = c.waterLocked + 1;
        e["x"] = static_cast<int>(c.x);
        e["y"] = static_cast<int>(c.y);
        e["z"] = static_cast<int>(c.z);
        cards.push_back(std::move(e));
    }
    json config = json::object();
    config["cards"] = std::move(cards);
    if (data.config.param != 0) config["p"] = data.config.param;
    if (!data.config.suit.empty()) config["n"] = data.config.suit;
    return json{{"f", std::move(config)}}.dump();
}

std::shared_ptr<LevelData> LevelLoader::ReadLong(std::string_view text) {
    return Parse(text, false);
}

// Fields are written even at their defaults, and locks keep their record value without the shift
// by one.
std::string LevelLoader::WriteLong(const LevelData& data) {
    json cards = json::array();
    for (const CardLevelData& c : data.config.cards) {
        cards.push_back({{"covers", c.covers},
                         {"faceUp", c.faceUp},
                         {"id", c.id},
                         {"rotation", c.rotation},
                         {"type", c.type},
                         {"rank", c.rank},
                         {"suit", c.suit},
                         {"sandLocked", c.sandLocked},
                         {"waterLocked", c.waterLocked},
                         {"x", c.x},
                         {"y", c.y},
                         {"z", c.z}});
    }
    json config = {{"cards", std::move(cards)}, {"param", data.config.param}, {"suit", data.config.suit}};
    return json{{"config", std::move(config)}}.dump();
}

std::shared_ptr<HandLevelData> LevelLoader::ReadHand(std::string_view text) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    // A root that is not an object gives null here, unlike in Parse. An object without a HandCards
    // array gives an empty stock.
    if (doc.is_discarded() || !doc.is_object()) return nullptr;
    auto data = std::make_shared<HandLevelData>();
    const json* cards = Member(doc, "HandCards");
    if (cards == nullptr || !cards->is_array()) return data;
    for (const json& e : *cards) {
        HandCardData card;
        if (e.is_object()) {
            card.type = Text(e, "type");
            card.rank = Int(e, "rank");
            card.dsuit = Text(e, "dsuit");
        }
        // An entry that is not an object is kept as a default card, so the stock has as many cards
        // as the array has entries.
        data->HandCards.push_back(std::move(card));
    }
    return data;
}

std::string LevelLoader::WriteHand(const HandLevelData& data) {
    json cards = json::array();
    for (const HandCardData& c : data.HandCards) {
        cards.push_back({{"type", c.type}, {"rank", c.rank}, {"dsuit", c.dsuit}});
    }
    return json{{"HandCards", std::move(cards)}}.dump();
}

// Validates ids and covers card by card, then removes uncovered cards until none is free. If card
// 0 is covered by 1 and card 1 by 0, both start with one pending cover, nothing is free, cleared
// stays 0 of 2 and the check fails. An empty layout passes. The fault text is written on failure
// alone and may be null.
bool LevelLoader::IsDealable(const LevelData& data, std::string* fault) {
    auto fail = [fault](std::string why) {
        if (fault != nullptr) *fault = std::move(why);
        return false;
    };
    const auto& cards = data.config.cards;
    const int32_t n = static_cast<int32_t>(cards.size());
    // pending[c] = covers of c not yet cleared; onTop[e] = cards that e lies on
    std::vector<int32_t> pending(n, 0);
    std::vector<std::vector<int32_t>> liesOn(n);
    for (int32_t i = 0; i < n; ++i) {
        const CardLevelData& c = cards[i];
        // Covers are used below as indices into pending and liesOn, which works only if a card's
        // id equals its position.
        if (c.id != i) return fail("card " + std::to_string(i) + " has id " + std::to_string(c.id));
        // A lone -1 means the same as an empty list: nothing lies on this card.
        if (c.covers.size() == 1 && c.covers[0] == -1) continue;
        for (int32_t e : c.covers) {
            if (e == -1) return fail("card " + std::to_string(i) + " lists -1 beside ids");
            if (e < 0 || e >= n)
                return fail("card " + std::to_string(i) + " is covered by missing card " + std::to_string(e));
            // An id listed twice is counted twice here and entered twice in liesOn, so the
            // countdown still reaches zero.
            ++pending[i];
            liesOn[e].push_back(i);
        }
    }
    // Clear free cards repeatedly; whatever is left stays covered forever.
    std::vector<int32_t> free;
    for (int32_t i = 0; i < n; ++i)
        if (pending[i] == 0) free.push_back(i);
    int32_t cleared = 0;
    while (!free.empty()) {
        int32_t top = free.back();
        free.pop_back();
        ++cleared;
        // Removing a card takes one cover off each card beneath it, and a card becomes free at the
        // moment its last cover goes.
        for (int32_t below : liesOn[top])
            if (--pending[below] == 0) free.push_back(below);
    }
    if (cleared != n) return fail("the covers form a cycle");
    return true;
}
