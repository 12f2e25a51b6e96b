// Builds the campaign: areas, test areas, master levels, the campaign shape and the scanner's assets.
// Deterministic: the same sources always give the same files. Written under <out>:
//   campaign.json            {"areas":[{"world","levels","name"}...],"masterLevels","atlantisLevels",
//                             "totalLevels","testAreas":[1,2,3]}
//   areas/area<i>.json       one AreaInfo: {"Name","islandInfoNames","LevelInfos":[LevelInfo fields by name,
//                             "LevelDataText" and "HandCardDataText" holding the JSON texts]}
//   testareas/testarea<i>.json  the stand-ins for areas 1 to 3
//   master.json              the master levels; "layoutOf" names the campaign level (1-based) whose
//                             layout text a master level shares
//   scanner.json             {"assets":[{"name","text"}]}: every campaign layout in the long form
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "mScript/Level/LevelLoader.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Plain mt19937 words only: the standard distributions differ between libraries.
struct Rng {
    explicit Rng(uint32_t seed) : gen(seed) {}
    std::mt19937 gen;
    int Range(int lo, int hi) {  // lo included, hi excluded
        if (hi <= lo) return lo;
        return lo + static_cast<int>(gen() % static_cast<uint32_t>(hi - lo));
    }
    double Unit() { return gen() / 4294967296.0; }
    bool Chance(double p) { return Unit() < p; }
};

struct Frame {
    float cardW = 108, cardH = 164;
    float left = 60, top = 90, right = 968, bottom = 560;
};

struct Slot {
    float x = 0, y = 0;
    int tier = 0;
    float rot = 0;
};

enum Shape { Peaks, Pyramid, Inverted, Wall, Diamond, Arc, Layers, Columns, Bridge, ShapeCount };
const char* kShapeNames[] = {"peaks", "pyramid", "inverted", "wall",  "diamond",
                             "arc",   "layers",  "columns",  "bridge"};

void AddRow(std::vector<Slot>& out, int count, float cx, float y, float dx, int tier, float rot = 0) {
    for (int j = 0; j < count; ++j)
        out.push_back({cx + (j - (count - 1) / 2.0f) * dx, y, tier, rot});
}

std::vector<Slot> MakeShape(Shape shape, Rng& rng, const Frame& f) {
    const float W = f.cardW, H = f.cardH;
    std::vector<Slot> s;
    switch (shape) {
        case Peaks: {
            int peaks = rng.Range(2, 5), rows = peaks == 2 ? 5 : (peaks == 3 ? 4 : 3);
            float span = (rows - 1) * W;
            for (int p = 0; p < peaks; ++p) {
                float cx = (p - (peaks - 1) / 2.0f) * span;
                for (int k = 0; k < rows; ++k)
                    AddRow(s, k + 1, cx, k * H * 0.5f, W, k);
            }
            // Neighbouring peaks share their foot cards.
            std::vector<Slot> unique;
            for (const Slot& a : s) {
                bool dup = std::any_of(unique.begin(), unique.end(), [&](const Slot& b) {
                    return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1;
                });
                if (!dup) unique.push_back(a);
            }
            s = unique;
            break;
        }
        case Pyramid: {
            int rows = rng.Range(6, 9);
            for (int k = 0; k < rows; ++k)
                AddRow(s, k + 1, 0, k * H * 0.45f, W * 1.02f, k);
            break;
        }
        case Inverted: {
            int rows = rng.Range(6, 9);
            for (int k = 0; k < rows; ++k)
                AddRow(s, rows - k, 0, k * H * 0.45f, W * 1.02f, rows - 1 - k);  // the wide top row on top
            break;
        }
        case Wall: {
            int rows = rng.Range(3, 6), cols = rng.Range(6, 9);
            for (int k = 0; k < rows; ++k)
                AddRow(s, cols - (k % 2), 0, k * H * 0.5f, W * 1.05f, k);
            break;
        }
        case Diamond: {
            int half = rng.Range(5, 7);
            // The widest row lies on top of both halves.
            for (int k = 0; k < 2 * half - 1; ++k) {
                int n = k < half ? k + 1 : 2 * half - 1 - k;
                AddRow(s, n, 0, k * H * 0.42f, W * 1.05f, n);
            }
            break;
        }
        case Arc: {
            int rings = rng.Range(2, 4);
            int n = rng.Range(10, 14);
            float radius = 430;
            for (int r = 0; r < rings; ++r) {
                int count = n - 2 * r;
                float rad = radius - r * H * 0.55f;
                for (int j = 0; j < count; ++j) {
                    float a = static_cast<float>(M_PI) *
                              (0.15f + 0.7f * (count == 1 ? 0.5f : j / float(count - 1)));
                    float deg = (a - static_cast<float>(M_PI) / 2) * 180.0f / static_cast<float>(M_PI);
                    s.push_back({-std::cos(a) * rad, -std::sin(a) * rad * 0.8f, r, deg});
                }
            }
            break;
        }
        case Layers: {
            int cols = rng.Range(4, 7), rows = rng.Range(3, 5);
            for (int t = 0; t < 3 && cols - t > 0 && rows - t > 0; ++t)
                for (int r = 0; r < rows - t; ++r)
                    AddRow(s, cols - t, 0, (r - (rows - t - 1) / 2.0f) * H * 1.02f, W * 1.1f, t);
            break;
        }
        case Columns: {
            int cols = rng.Range(5, 9), depth = rng.Range(3, 6);
            for (int c = 0; c < cols; ++c) {
                int d = depth - ((c % 2 == 1 && rng.Chance(0.5)) ? 1 : 0);
                for (int k = 0; k < d; ++k)
                    s.push_back({(c - (cols - 1) / 2.0f) * W * 1.1f, k * H * 0.32f, k, 0});
            }
            break;
        }
        case Bridge: {
            int rows = rng.Range(4, 6);
            float gap = (rows + 1) * W;
            for (int side = -1; side <= 1; side += 2)
                for (int k = 0; k < rows; ++k)
                    AddRow(s, k + 1, side * gap / 2, k * H * 0.45f, W, k);
            AddRow(s, rows, 0, 0, W, 0);
            AddRow(s, rows - 1, 0, H * 0.45f, W, 1);
            break;
        }
        default:
            break;
    }
    return s;
}

struct Placed {
    Slot slot;
    std::vector<int> covers;
};

// Fits the slots into the usable area and turns them into table cards ordered bottom-most first.
LevelData Layout(std::vector<Slot> slots, Rng& rng, const Frame& f, bool mirror, float tilt) {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Slot& s : slots) {
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    float boxW = f.right - f.left, boxH = f.bottom - f.top;
    float scale = std::min({1.0f, boxW / std::max(1.0f, maxX - minX), boxH / std::max(1.0f, maxY - minY)});
    float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    for (Slot& s : slots) {
        s.x = (s.x - cx) * scale * (mirror ? -1.0f : 1.0f) + (f.left + f.right) / 2;
        s.y = (s.y - cy) * scale + (f.top + f.bottom) / 2;
        if (mirror) s.rot = -s.rot;
        if (tilt != 0) s.rot += (s.tier % 2 == 0 ? tilt : -tilt);
        s.x += rng.Range(-3, 4);
        s.y += rng.Range(-3, 4);
    }
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    auto half = [&](const Slot& s, bool xAxis) {
        float r = s.rot * static_cast<float>(M_PI) / 180.0f;
        float c = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
        return xAxis ? (f.cardW * c + f.cardH * sn) / 2 : (f.cardW * sn + f.cardH * c) / 2;
    };
    LevelData data;
    for (size_t i = 0; i < slots.size(); ++i) {
        CardLevelData card;
        card.id = static_cast<int32_t>(i);
        card.x = std::round(slots[i].x);
        card.y = std::round(slots[i].y);
        card.z = static_cast<float>(i);
        card.rotation = std::round(slots[i].rot);
        for (size_t j = i + 1; j < slots.size(); ++j) {
            if (slots[j].tier <= slots[i].tier) continue;
            float dx = std::fabs(slots[i].x - slots[j].x), dy = std::fabs(slots[i].y - slots[j].y);
            if (dx < (half(slots[i], true) + half(slots[j], true)) * 0.85f &&
                dy < (half(slots[i], false) + half(slots[j], false)) * 0.85f)
                card.covers.push_back(static_cast<int32_t>(j));
        }
        if (card.covers.empty()) card.covers.push_back(-1);
        card.faceUp = card.covers[0] == -1 ? 1 : 0;
        data.config.cards.push_back(std::move(card));
    }
    return data;
}

bool Free(const CardLevelData& c) {
    return c.covers.size() == 1 && c.covers[0] == -1;
}

std::vector<int> Pick(Rng& rng, std::vector<int> pool, int count) {
    std::vector<int> out;
    while (count-- > 0 && !pool.empty()) {
        int k = rng.Range(0, static_cast<int>(pool.size()));
        out.push_back(pool[k]);
        pool.erase(pool.begin() + k);
    }
    return out;
}

struct Features {
    bool reeds = false, deepReeds = false, sand = false, water = false, waterLock = false, suitCards = false;
};

// Puts the level's obstacles on plain cards.
void AddObstacles(LevelData& data, Rng& rng, const Features& want) {
    auto& cards = data.config.cards;
    auto plain = [&](bool covered) {
        std::vector<int> ids;
        for (const auto& c : cards)
            if (c.type.empty() && c.waterLocked != 1 && (!covered || !Free(c))) ids.push_back(c.id);
        return ids;
    };
    if (want.sand) {
        std::vector<int> top;
        for (const auto& c : cards)
            if (Free(c)) top.push_back(c.id);
        for (int id : Pick(rng, top, 1))
            cards[id].type = "d";
        for (int id : Pick(rng, plain(true), rng.Range(2, 6))) {
            cards[id].type = "s";
            cards[id].sandLocked = 1;
        }
    }
    if (want.reeds)
        for (int id : Pick(rng, plain(false), rng.Range(2, 6)))
            cards[id].type = "r";
    if (want.deepReeds)
        for (int id : Pick(rng, plain(false), rng.Range(1, 4)))
            cards[id].type = "dr";
    if (want.water)
        for (int id : Pick(rng, plain(false), rng.Range(2, 5)))
            cards[id].type = "w";
    if (want.waterLock)
        for (int id : Pick(rng, plain(true), rng.Range(1, 4)))
            cards[id].waterLocked = 1;
    if (want.suitCards)
        for (int id : Pick(rng, plain(false), rng.Range(1, 4)))
            data.config.suit.push_back(id);
    std::sort(data.config.suit.begin(), data.config.suit.end());
}

const char* kSuits[] = {"c", "d", "h", "s"};

int Step(int rank, int d) {
    return (rank - 1 + d + 13) % 13 + 1;
}

// Writes ranks into the layout along one clearing order and returns the fixed stock that plays it.
HandLevelData DesignDeal(LevelData& data, Rng& rng) {
    auto& cards = data.config.cards;
    const int n = static_cast<int>(cards.size());
    std::vector<int> pending(n, 0);
    std::vector<std::vector<int>> liesOn(n);
    for (const auto& c : cards)
        if (!Free(c))
            for (int e : c.covers)
                ++pending[c.id], liesOn[e].push_back(c.id);
    std::vector<int> avail, order;
    for (int i = 0; i < n; ++i)
        if (pending[i] == 0) avail.push_back(i);
    while (!avail.empty()) {
        int k = rng.Range(0, static_cast<int>(avail.size()));
        int id = avail[k];
        avail.erase(avail.begin() + k);
        order.push_back(id);
        for (int below : liesOn[id])
            if (--pending[below] == 0) avail.push_back(below);
    }
    HandLevelData hand;
    int rank = 0, left = 0;
    for (int id : order) {
        CardLevelData& c = cards[id];
        if (c.type == "d") continue;  // tapped, not matched
        if (left == 0) {
            int start = rng.Range(1, 14);
            hand.HandCards.push_back({"n", start, kSuits[rng.Range(0, 4)]});
            rank = start;
            left = rng.Range(4, 10);
        }
        rank = Step(rank, rng.Chance(0.5) ? 1 : -1);
        c.rank = rank;
        c.suit = kSuits[rng.Range(0, 4)];
        --left;
    }
    // Spare cards forgive a few wrong turns.
    for (int i = rng.Range(4, 8); i > 0; --i)
        hand.HandCards.push_back({"nr", 0, ""});
    return hand;
}

// Campaign shape: five worlds; area 7 ends at 200, 15 at 500, 27 at 1100.
std::vector<int> AreaCounts() {
    std::vector<int> c = {20, 25, 25, 25, 25, 25, 25, 30};  // 1..200
    for (int i = 0; i < 8; ++i)
        c.push_back(i < 4 ? 35 : 40);  // 201..500
    for (int i = 0; i < 12; ++i)
        c.push_back(50);  // 501..1100
    for (int i = 0; i < 7; ++i)
        c.push_back(i < 3 ? 40 : 45);  // 1101..1400
    for (int i = 0; i < 58; ++i)
        c.push_back(i == 57 ? 40 : 30 + 5 * (i % 3));  // 1401..3435
    return c;
}

int WorldOfArea(int area) {
    if (area <= 7) return 0;
    if (area <= 15) return 1;
    if (area <= 27) return 2;
    if (area <= 34) return 3;
    return 4;
}

const char* kPlaceA[] = {"Coral",  "Palm",   "Shell",  "Sunny", "Lagoon",  "Misty",
                         "Amber",  "Pearl",  "Breezy", "Jade",  "Crystal", "Golden",
                         "Silver", "Willow", "Maple",  "Lotus", "Cedar"};
const char* kPlaceB[] = {"Bay", "Isle",  "Cove",  "Reef",  "Harbor", "Shore",
                         "Key", "Atoll", "Sands", "Point", "Haven"};

std::string IslandTerm(int area) {
    return std::string(kPlaceA[area % 17]) + " " + kPlaceB[(area * 7 + area / 17) % 11];
}

int Cost(int level) {
    if (level <= 3) return 100;
    if (level <= 10) return 500;
    if (level <= 20) return 1000;
    if (level <= 40) return 1500;
    if (level <= 60) return 2500;
    if (level <= 200) return 3000;
    if (level <= 500) return 4000;
    if (level <= 1100) return 5000;
    return 6000;
}

bool IsTutorial(int level) {
    return level == 1 || level == 5 || level == 18 || level == 29 || level == 45 || level == 61 ||
           level == 201;
}

// The scanner's copy in the long form: every card carries a type, "N" for normal cards; values that
// read back as "no value" are left out to keep the file small.
std::string LongForm(const LevelData& data) {
    json cards = json::array();
    for (const CardLevelData& c : data.config.cards) {
        json e = {{"covers", c.covers}, {"id", c.id}, {"type", c.type.empty() ? "N" : c.type},
                  {"x", c.x},           {"y", c.y},   {"z", c.z}};
        if (c.faceUp != 0) e["faceUp"] = c.faceUp;
        if (c.rotation != 0) e["rotation"] = c.rotation;
        if (c.rank != 0) e["rank"] = c.rank;
        if (!c.suit.empty()) e["suit"] = c.suit;
        if (c.sandLocked == 1) e["sandLocked"] = 1;
        if (c.waterLocked == 1) e["waterLocked"] = 1;
        cards.push_back(std::move(e));
    }
    json config = {{"cards", std::move(cards)}, {"param", data.config.param}, {"suit", data.config.suit}};
    return json{{"config", std::move(config)}}.dump();
}

// Stock turns a simple player needs to clear the table: random ranks, always the matching card that
// frees the most others, reeds taking a waste card per layer, sand waiting for its unlock card.
// The samples are sorted; a quantile of them is the stock that player wins with at that rate.
std::vector<int> StockNeeded(const LevelData& data, uint32_t seed, int samples) {
    const auto& cards = data.config.cards;
    const int n = static_cast<int>(cards.size());
    std::vector<std::vector<int>> liesOn(n);
    std::vector<int> coverCount(n, 0);
    for (const auto& c : cards)
        if (!Free(c))
            for (int e : c.covers)
                ++coverCount[c.id], liesOn[e].push_back(c.id);
    std::vector<char> unlock(n), reeds(n), sandy(n);
    for (int i = 0; i < n; ++i) {
        unlock[i] = cards[i].type == "d";
        reeds[i] = static_cast<char>(cards[i].type == "r" ? 1 : (cards[i].type == "dr" ? 2 : 0));
        sandy[i] = cards[i].type == "s" && cards[i].sandLocked == 1;
    }
    Rng rng(seed);
    std::vector<int> out;
    for (int s = 0; s < samples; ++s) {
        std::vector<int> pending = coverCount, rank(n), layers(n, 0);
        std::vector<char> gone(n, 0), sand = sandy;
        for (int i = 0; i < n; ++i) {
            rank[i] = rng.Range(1, 14);
            layers[i] = reeds[i];
        }
        std::vector<int> waste = {rng.Range(1, 14)};
        int turns = 1, left = n;
        auto take = [&](int id) {
            gone[id] = 1;
            --left;
            for (int below : liesOn[id])
                --pending[below];
        };
        while (left > 0 && turns < 200) {
            for (int i = 0; i < n; ++i)
                if (!gone[i] && pending[i] == 0 && unlock[i]) {
                    take(i);
                    std::fill(sand.begin(), sand.end(), 0);
                }
            int best = -1, bestFrees = -1;
            if (!waste.empty()) {
                const int top = waste.back();
                for (int i = 0; i < n; ++i) {
                    if (gone[i] || pending[i] != 0 || sand[i] || unlock[i]) continue;
                    const int d = (rank[i] - top + 13) % 13;
                    if (d != 1 && d != 12) continue;
                    int frees = 0;
                    if (layers[i] == 0)
                        for (int below : liesOn[i])
                            frees += pending[below] == 1;
                    if (frees > bestFrees) best = i, bestFrees = frees;
                }
            }
            if (best < 0) {
                waste.push_back(rng.Range(1, 14));
                ++turns;
            } else if (layers[best] > 0) {
                --layers[best];  // the waste card is shot at the reeds
                waste.pop_back();
            } else {
                take(best);
                waste.push_back(rank[best]);
            }
        }
        out.push_back(turns);
    }
    std::sort(out.begin(), out.end());
    return out;
}

int Quantile(const std::vector<int>& sorted, double p) {
    const size_t k = std::min(sorted.size() - 1, static_cast<size_t>(p * static_cast<double>(sorted.size())));
    return sorted[k];
}

// How often the simple player should win with the stock alone. It plays far worse than a person,
// who also has the eased deals, wild cards and boosters: early levels are generous, later ones tight.
double WinRate(int stage, bool master) {
    if (master) return 0.12;
    if (stage <= 20) return 0.5 - 0.2 * (stage - 1) / 19.0;
    if (stage <= 200) return 0.3 - 0.1 * (stage - 20) / 180.0;
    return std::max(0.12, 0.2 - 0.08 * (stage - 200) / 3200.0);
}

// The stock row stays on the screen: between 0.6 and 1.6 cards per table card, at most 45.
int StockFor(const std::vector<int>& needed, int cards, double winRate) {
    const int low = std::max(8, (cards * 6 + 9) / 10), high = std::max(low, std::min(45, cards * 16 / 10));
    return std::clamp(Quantile(needed, winRate), low, high);
}

struct Built {
    json info;
    std::string longForm;
    int cards = 0;
    std::vector<int> needed;  // sorted stock samples of the layout
};

// One level; `level` is its number in its own track, `stage` the campaign level whose difficulty it takes.
Built BuildLevel(int level, int stage, int area, bool master, uint32_t seed, const Frame& f) {
    Rng rng(seed);
    const bool tutorial = !master && IsTutorial(level);
    // Early levels keep the simpler shapes; every shape appears from level 16.
    Shape shape;
    if (level == 1) {
        shape = Peaks;
    } else {
        int kinds = stage <= 5 ? 3 : (stage <= 15 ? 6 : ShapeCount);
        shape = static_cast<Shape>(rng.Range(0, kinds));
    }
    std::vector<Slot> slots;
    for (int tries = 0; tries < 50; ++tries) {
        slots = MakeShape(shape, rng, f);
        // The very first level is the classic three peaks of 28 cards.
        if (level == 1 && slots.size() != 28) continue;
        if (slots.size() >= 20 && slots.size() <= 40) break;
    }
    bool mirror = rng.Chance(0.5);
    float tilt =
        (stage > 30 && shape != Arc && rng.Chance(0.2)) ? static_cast<float>(rng.Range(4, 13)) : 0.0f;
    LevelData data = Layout(slots, rng, f, mirror, tilt);

    Features want;
    double busy = std::min(0.75, 0.3 + stage / 2000.0);
    want.reeds = level == 18 || (stage > 18 && rng.Chance(busy));
    want.sand = level == 29 || (stage > 29 && rng.Chance(busy * 0.7));
    want.water = level == 45 || (stage > 45 && rng.Chance(busy * 0.7));
    want.waterLock = stage >= 80 && rng.Chance(busy * 0.5);
    want.deepReeds = stage >= 100 && rng.Chance(busy * 0.5);
    want.suitCards = stage >= 150 && rng.Chance(0.3);
    if (tutorial) want = Features{level == 18, false, level == 29, level == 45, false, false};
    AddObstacles(data, rng, want);

    const bool specific = !master && (tutorial || level <= 10 || level % 50 == 0);
    HandLevelData hand;
    if (specific) {
        data.config.suit.clear();
        hand = DesignDeal(data, rng);
    }
    std::string fault;
    if (!LevelLoader::IsDealable(data, &fault)) {
        std::cerr << "levelgen: level " << level << " is not dealable: " << fault << "\n";
        std::exit(1);
    }

    const int n = static_cast<int>(data.config.cards.size());
    std::vector<int> needed = StockNeeded(data, seed ^ 0xA5A5A5A5u, 32);
    int stock = StockFor(needed, n, WinRate(stage, master));
    if (specific) stock = static_cast<int>(hand.HandCards.size());

    json j;
    j["IslandName"] = IslandTerm(area);
    j["BGMusicName"] = "LevelBGM" + std::to_string(1 + area % 3);
    j["BGMBundleName"] = "musicbundle";
    int bg = stage <= 30 ? 1 : 1 + (area % 8);
    j["BGname"] = "bg" + std::to_string(bg);
    j["BGBundleName"] = "bg" + std::to_string(bg) + "bundle";
    j["cost"] = master ? 0 : Cost(level);
    j["levelIndex"] = level;
    j["time"] = std::max(60, n * (master ? 4 : 5) + 40 - stage / 100);
    j["ShowWild"] = true;
    j["ShowLightning"] = true;
    j["handCardCount"] = stock;
    std::vector<int> items;  // Axe 5, Hammer 7, Sunshine 6, in that order
    auto has = [&](std::initializer_list<const char*> types) {
        return std::any_of(data.config.cards.begin(), data.config.cards.end(), [&](const CardLevelData& c) {
            return std::any_of(types.begin(), types.end(), [&](const char* t) { return c.type == t; });
        });
    };
    if (has({"r", "dr"})) items.push_back(5);
    if (has({"s"})) items.push_back(7);
    if (has({"w"})) items.push_back(6);
    j["ItemNeeded"] = items;
    j["WildWeight"] = 100.0;
    j["LightningWeight"] = stage >= 40 ? 40.0 : 0.0;
    j["BlackWeight"] = stage >= 120 ? 25.0 : 0.0;
    j["RedWeight"] = stage >= 120 ? 25.0 : 0.0;
    j["FlowerWeight"] = 0.0;
    j["AddMinusHandCard"] = 0;
    j["TotalSpecialCardCount"] = stage >= 300 || master ? 2 : 1;
    j["TutorialLevel"] = tutorial;
    j["DrawSpecificPool"] = specific;
    j["DrawSpecificHand"] = specific;
    j["RepeatType"] = (level == 61 || level == 201) ? 1 : 0;
    j["InGameParticle"] = (area % 8 == 5) ? 1 : 0;
    j["IsCardCase"] = !master && level > 200 && level != 201 && rng.Chance(0.35);
    j["SpecialChanceTier1"] = 0.02;
    j["SpecialChanceTier2"] = 0.03;
    j["SpecialChanceTier3"] = 0.05;
    j["SpecialChanceTier4"] = 0.08;
    j["LevelDataText"] = LevelLoader::WriteCompact(data);
    if (specific) j["HandCardDataText"] = LevelLoader::WriteHand(hand);
    if (tutorial) j["TutorialData"] = "Level" + std::to_string(level) + "Tutorial";
    j["shape"] = kShapeNames[shape];  // authoring note, not read by the game

    return {std::move(j), LongForm(data), n, std::move(needed)};
}

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        if (!out) {
            std::cerr << "levelgen: cannot write " << tmp << "\n";
            std::exit(1);
        }
    }
    fs::rename(tmp, path);
}

json AreaJson(int area, const std::vector<json>& levels, bool test) {
    json a;
    a["Name"] = IslandTerm(area);
    a["islandInfoNames"] = json::array({"islandinfo" + std::to_string(area)});
    a["LevelInfos"] = levels;
    if (test) a["testFor"] = area;
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: levelgen <tuning json> <output dir>\n";
        return 2;
    }
    Frame f;
    {
        std::ifstream in(argv[1]);
        json t = json::parse(in, nullptr, false);
        if (t.is_discarded()) {
            std::cerr << "levelgen: cannot read " << argv[1] << "\n";
            return 1;
        }
        f.cardW = t["cardSize"]["width"].get<float>();
        f.cardH = t["cardSize"]["height"].get<float>();
        f.left = t["usableArea"]["left"].get<float>();
        f.top = t["usableArea"]["top"].get<float>();
        f.right = t["usableArea"]["right"].get<float>();
        f.bottom = t["usableArea"]["bottom"].get<float>();
    }
    const fs::path out = argv[2];
    const std::vector<int> counts = AreaCounts();

    json shape;
    shape["areas"] = json::array();
    json scanner;
    scanner["assets"] = json::array();
    int level = 1;
    std::vector<json> itemsOf;  // by campaign level, for the master levels that share its layout
    std::vector<int> cardsOf;
    std::vector<std::vector<int>> neededOf;
    for (int area = 0; area < static_cast<int>(counts.size()); ++area) {
        std::vector<json> levels;
        for (int k = 0; k < counts[area]; ++k, ++level) {
            Built b = BuildLevel(level, level, area, false, 0x5EED0000u + level, f);
            itemsOf.push_back(b.info["ItemNeeded"]);
            cardsOf.push_back(b.cards);
            neededOf.push_back(b.needed);
            levels.push_back(std::move(b.info));
            scanner["assets"].push_back({{"name", "Level" + std::to_string(level)}, {"text", b.longForm}});
        }
        WriteFile(out / "areas" / ("area" + std::to_string(area) + ".json"),
                  AreaJson(area, levels, false).dump());
        shape["areas"].push_back(
            {{"world", WorldOfArea(area)}, {"levels", counts[area]}, {"name", IslandTerm(area)}});
    }
    const int totalLevels = level - 1;

    // Stand-ins for areas 1 to 3 (one test group): same lengths, other deals.
    int first = counts[0] + 1;
    for (int area = 1; area <= 3; ++area) {
        std::vector<json> levels;
        for (int k = 0; k < counts[area]; ++k) {
            int n = first + k;
            levels.push_back(BuildLevel(n, n, area, false, 0x7E570000u + n, f).info);
        }
        first += counts[area];
        WriteFile(out / "testareas" / ("testarea" + std::to_string(area) + ".json"),
                  AreaJson(area, levels, true).dump());
    }

    const int masterLevels = 3420;
    std::vector<json> masters;
    for (int m = 1; m <= masterLevels; ++m) {
        // Master levels start at the difficulty of campaign level 100 and climb with their number.
        // Each takes the layout of a campaign level (the manager copies its text) to keep the files small.
        int stage = std::min(totalLevels, 100 + m);
        json info = BuildLevel(m, stage, 35 + m % 58, true, 0x3A570000u + m, f).info;
        int source = 1 + (m * 7919) % totalLevels;
        info.erase("LevelDataText");
        info.erase("shape");
        info["layoutOf"] = source;
        info["ItemNeeded"] = itemsOf[source - 1];
        info["handCardCount"] = StockFor(neededOf[source - 1], cardsOf[source - 1], WinRate(stage, true));
        info["time"] = std::max(60, cardsOf[source - 1] * 4 + 40);
        masters.push_back(std::move(info));
    }
    json master;
    master["Name"] = "Master Levels";
    master["islandInfoNames"] = json::array();
    master["LevelInfos"] = masters;
    WriteFile(out / "master.json", master.dump());

    shape["masterLevels"] = masterLevels;
    shape["atlantisLevels"] = 3400;
    shape["totalLevels"] = totalLevels;
    shape["testAreas"] = json::array({1, 2, 3});
    WriteFile(out / "campaign.json", shape.dump(2));
    WriteFile(out / "scanner.json", scanner.dump());
    std::cout << "levelgen: " << counts.size() << " areas, " << totalLevels << " levels, " << masterLevels
              << " master levels\n";
    return 0;
}
