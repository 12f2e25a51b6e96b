// Builds the campaign: areas, test areas, master levels, the campaign shape and the scanner's assets.
// Deterministic: the same sources always give the same files. Written under <out>:
//   campaign.json {"areas":[{"world","levels","name","islandInfoNames"}...],"masterLevels","atlantisLevels",
//                             "totalLevels","testAreas":[1,2,3]}
//   areas/area<i>.json       one AreaInfo: {"Name","islandInfoNames","LevelInfos":[LevelInfo fields by name,
//                             "LevelDataText" and "HandCardDataText" holding the JSON texts]}
//   testareas/testarea<i>.json  the stand-ins for areas 1 to 3
//   master.json              the master levels; "layoutOf" names the campaign level (1-based) whose
//                             layout text a master level shares
//   scanner.json             {"assets":[{"name","text"}]}: every campaign layout in the long form
//   testlevels.json          the debug loader's levels: "TestLevel3000" (13 special master levels with
//                             their own layouts), "testLevels" (layout texts numbered from 21) and
//                             "testLevel" (the level that carries one of them)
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

#include "CardGeometry.h"
#include "TableRules.h"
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
    // Cards side by side keep a gap wider than the jitter, so they never overlap by a sliver.
    const float G = W + 8, HG = H + 8;
    std::vector<Slot> s;
    switch (shape) {
        case Peaks: {
            int peaks = rng.Range(2, 5), rows = peaks == 2 ? 5 : (peaks == 3 ? 4 : 3);
            float span = (rows - 1) * G;
            for (int p = 0; p < peaks; ++p) {
                float cx = (p - (peaks - 1) / 2.0f) * span;
                for (int k = 0; k < rows; ++k)
                    AddRow(s, k + 1, cx, k * H * 0.5f, G, k);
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
                AddRow(s, k + 1, 0, k * H * 0.45f, G, k);
            break;
        }
        case Inverted: {
            int rows = rng.Range(6, 9);
            for (int k = 0; k < rows; ++k)
                AddRow(s, rows - k, 0, k * H * 0.45f, G, rows - 1 - k);  // the wide top row on top
            break;
        }
        case Wall: {
            int rows = rng.Range(3, 6), cols = rng.Range(6, 9);
            for (int k = 0; k < rows; ++k)
                AddRow(s, cols - (k % 2), 0, k * H * 0.5f, G, k);
            break;
        }
        case Diamond: {
            int half = rng.Range(5, 7);
            // The widest row lies on top of both halves.
            for (int k = 0; k < 2 * half - 1; ++k) {
                int n = k < half ? k + 1 : 2 * half - 1 - k;
                AddRow(s, n, 0, k * H * 0.42f, G, n);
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
                    AddRow(s, cols - t, 0, (r - (rows - t - 1) / 2.0f) * HG, W * 1.1f, t);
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
            float gap = (rows + 1) * G;
            for (int side = -1; side <= 1; side += 2)
                for (int k = 0; k < rows; ++k)
                    AddRow(s, k + 1, side * gap / 2, k * H * 0.45f, G, k);
            AddRow(s, rows, 0, 0, G, 0);
            AddRow(s, rows - 1, 0, H * 0.45f, G, 1);
            break;
        }
        default:
            break;
    }
    return s;
}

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
        s.x += rng.Range(-2, 3);
        s.y += rng.Range(-2, 3);
    }
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    LevelData data;
    for (size_t i = 0; i < slots.size(); ++i) {
        CardLevelData card;
        card.id = static_cast<int32_t>(i);
        card.x = std::round(slots[i].x);
        card.y = std::round(slots[i].y);
        card.z = static_cast<float>(i);
        card.rotation = std::round(slots[i].rot);
        data.config.cards.push_back(std::move(card));
    }
    // A card is covered by every later (nearer) card that visibly overlaps it, as written.
    const CardGeometry geometry(f.cardW, f.cardH);
    auto& cards = data.config.cards;
    for (CardLevelData& card : cards) {
        for (size_t j = static_cast<size_t>(card.id) + 1; j < cards.size(); ++j)
            if (geometry.OverlapsVisibly(PlaceOf(card), PlaceOf(cards[j])))
                card.covers.push_back(static_cast<int32_t>(j));
        if (card.covers.empty()) card.covers.push_back(-1);
        card.faceUp = card.covers[0] == -1 ? 1 : 0;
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

// Whether card lies on one of the targets, directly or through the cards beneath it.
bool LiesOnAny(const std::vector<CardLevelData>& cards, int card, const std::vector<int>& targets) {
    std::vector<char> seen(cards.size(), 0);
    std::vector<int> todo = {card};
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        for (const CardLevelData& below : cards) {
            if (seen[below.id] ||
                std::find(below.covers.begin(), below.covers.end(), at) == below.covers.end())
                continue;
            if (std::find(targets.begin(), targets.end(), below.id) != targets.end()) return true;
            seen[below.id] = 1;
            todo.push_back(below.id);
        }
    }
    return false;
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
    if (want.waterLock) {
        // Every water card still on the table counts as one cover of every water-locked card (the
        // sunshine takes those covers away), so a lock is only laid where the water is, and never
        // on a card that lies, however far down, on water.
        std::vector<int> water;
        for (const auto& c : cards)
            if (c.type == "w") water.push_back(c.id);
        std::vector<int> lockable;
        for (int id : plain(true))
            if (!LiesOnAny(cards, id, water)) lockable.push_back(id);
        const int locks = rng.Range(1, 4);
        if (!water.empty()) {
            for (int id : Pick(rng, lockable, locks)) {
                cards[id].waterLocked = 1;
                for (int w : water)
                    cards[id].covers.push_back(w);
            }
        }
    }
    if (want.suitCards)
        for (int id : Pick(rng, plain(false), rng.Range(1, 4)))
            data.config.suit.push_back(id);
    std::sort(data.config.suit.begin(), data.config.suit.end());
}

const char* kSuits[] = {"c", "d", "h", "s"};

int Step(int rank, int d) {
    return (rank - 1 + d + 13) % 13 + 1;
}

// Writes ranks and suits into the layout while playing it by the table's rules, and returns the
// fixed stock of that play: runs of neighbouring ranks, a new stock card whenever a run ends or a
// shot at reeds empties the waste, then a few spare cards.
// `line` gets the play, as the moves a player makes.
HandLevelData DesignDeal(LevelData& data, Rng& rng, std::vector<TableRules::Move>& line) {
    line.clear();
    auto& cards = data.config.cards;
    const int n = static_cast<int>(cards.size());
    std::vector<int> pending(n, 0), layers(n, 0);
    std::vector<std::vector<int>> liesOn(n);
    for (const auto& c : cards) {
        layers[c.id] = c.type == "r" ? 1 : (c.type == "dr" ? 2 : 0);
        if (!Free(c))
            for (int e : c.covers)
                ++pending[c.id], liesOn[e].push_back(c.id);
    }
    for (auto& c : cards) {
        c.rank = 0;
        c.suit.clear();
    }
    std::vector<char> gone(n, 0);
    int left = n;
    struct Face {
        int rank;
        std::string suit;
    };
    std::vector<Face> waste;
    HandLevelData hand;
    int run = 0;
    auto turn = [&](int rank) {
        const std::string suit = kSuits[rng.Range(0, 4)];
        hand.HandCards.push_back({"n", rank, suit});
        waste.push_back({rank, suit});
        run = rng.Range(4, 10);
    };
    auto remove = [&](int id) {
        gone[id] = 1;
        --left;
        for (int below : liesOn[id])
            --pending[below];
    };
    turn(rng.Range(1, 14));
    while (left > 0) {
        std::vector<int> open;
        for (int i = 0; i < n; ++i)
            if (!gone[i] && pending[i] == 0) open.push_back(i);
        if (open.empty()) break;  // covers in a cycle: the check refuses the level
        const auto unlock =
            std::find_if(open.begin(), open.end(), [&](int i) { return cards[i].type == "d"; });
        if (unlock != open.end()) {  // tapped as soon as it is free, so it never ends the level
            line.push_back({*unlock});
            remove(*unlock);
            continue;
        }
        const Face& top = waste.back();
        std::vector<int> fits;
        for (int i : open) {
            const CardLevelData& c = cards[i];
            if (layers[i] == 2 ? (c.suit.empty() || c.suit == top.suit)
                               : (c.rank == 0 || (c.rank - top.rank + 13) % 13 == 1 ||
                                  (c.rank - top.rank + 13) % 13 == 12))
                fits.push_back(i);
        }
        if (run > 0 && !fits.empty()) {
            const int id = fits[rng.Range(0, static_cast<int>(fits.size()))];
            line.push_back({id});
            CardLevelData& c = cards[id];
            if (layers[id] == 2) {
                if (c.suit.empty()) c.suit = top.suit;
            } else if (c.rank == 0) {
                c.rank = Step(top.rank, rng.Chance(0.5) ? 1 : -1);
                if (c.suit.empty()) c.suit = kSuits[rng.Range(0, 4)];
            }
            if (layers[id] > 0) {
                // The shot takes the waste card; an emptied waste takes the next stock card.
                --layers[id];
                waste.pop_back();
                if (waste.empty()) turn(rng.Range(1, 14));
            } else {
                remove(id);
                waste.push_back({c.rank, c.suit});
                --run;
            }
            continue;
        }
        // A new run: it starts next to a stripped reed card when one waits, so it can be taken.
        std::vector<int> waiting;
        for (int i : open)
            if (cards[i].rank != 0 && layers[i] < 2) waiting.push_back(i);
        int start = rng.Range(1, 14);
        if (!waiting.empty())
            start = Step(cards[waiting[rng.Range(0, static_cast<int>(waiting.size()))]].rank,
                         rng.Chance(0.5) ? 1 : -1);
        line.push_back({-1});
        turn(start);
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

// Stock turns a simple player needs to clear the table by the table's rules: random ranks and suits,
// the unlock-sand card as soon as it is free, else the matching card that frees the most others,
// else a shot at reeds, else a turn. The samples are sorted; a quantile of them is the stock that
// player wins with at that rate.
std::vector<int> StockNeeded(const LevelData& data, uint32_t seed, int samples) {
    constexpr int kLongestStock = 200;
    Rng rng(seed);
    std::vector<int> out;
    TableRules::Deal deal = TableRules::FromLevel(data, HandLevelData{});
    deal.stock.resize(kLongestStock);
    const char suits[] = {'c', 'd', 'h', 's'};
    for (int s = 0; s < samples; ++s) {
        for (TableRules::Card& c : deal.table) {
            c.rank = rng.Range(1, 14);
            c.suit = suits[rng.Range(0, 4)];
        }
        for (TableRules::Card& c : deal.stock) {
            c.rank = rng.Range(1, 14);
            c.suit = suits[rng.Range(0, 4)];
        }
        TableRules table(deal);
        while (!table.Won()) {
            const std::vector<TableRules::Move> moves = table.Moves();
            if (moves.empty()) break;
            TableRules::Move best = moves.back();  // the turn, when there is one
            int bestScore = -1;
            for (const TableRules::Move& m : moves) {
                if (m.card < 0) continue;
                const auto id = static_cast<size_t>(m.card);
                int score = 0;  // a shot
                if (deal.table[id].unlock) {
                    score = 1000;
                } else if (table.ReedsLeft(m.card) == 0) {
                    score = 1;
                    for (int below : deal.liesOn[id])
                        score += table.CoversLeft(below) == 1;
                }
                if (score > bestScore) best = m, bestScore = score;
            }
            table.Apply(best);
        }
        out.push_back(table.turned());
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

// Fixed deals: how many are tried, and how many positions the check may look at for one.
constexpr int kDealAttempts = 30;
constexpr long kSolveBudget = 200000;

// Whether the moves win the deal by the table's rules; when they do not, a winning line is searched
// for and put in their place.
bool Wins(const TableRules::Deal& deal, std::vector<TableRules::Move>& line) {
    TableRules table(deal);
    for (const TableRules::Move& m : line) {
        const auto moves = table.Moves();
        if (std::find(moves.begin(), moves.end(), m) == moves.end()) break;
        table.Apply(m);
    }
    return table.Won() || TableRules::Solve(deal, kSolveBudget, &line);
}

// What a level's written texts say, read back the way the game reads them: every visible overlap is a
// cover (the nearer card lying on the farther), every cover is a visible overlap (or a water card on a
// water-locked one), and a fixed deal can be won with its stock. Exits on a fault.
void CheckWritten(const json& info, const CardGeometry& geometry, std::vector<TableRules::Move> line,
                  const std::string& where) {
    auto fail = [&](const std::string& why) {
        std::cerr << "levelgen: " << where << ": " << why << "\n";
        std::exit(1);
    };
    const auto data = LevelLoader::ReadCompact(info["LevelDataText"].get<std::string>());
    if (!data) fail("the layout does not read back");
    const std::vector<std::string> faults = CoverFaults(*data, geometry);
    if (!faults.empty()) fail(faults.front());
    if (!info.value("DrawSpecificHand", false)) return;
    const auto hand = LevelLoader::ReadHand(info["HandCardDataText"].get<std::string>());
    if (!hand) fail("the fixed stock does not read back");
    if (!Wins(TableRules::FromLevel(*data, *hand), line)) fail("the fixed deal cannot be won with its stock");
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
    std::string fault;
    if (!LevelLoader::IsDealable(data, &fault)) {
        std::cerr << "levelgen: level " << level << " is not dealable: " << fault << "\n";
        std::exit(1);
    }
    HandLevelData hand;
    std::vector<TableRules::Move> line;
    if (specific) {
        // Another deal until the table's rules let a player who sees every card win it.
        data.config.suit.clear();
        bool winnable = false;
        for (int attempt = 0; attempt < kDealAttempts && !winnable; ++attempt) {
            hand = DesignDeal(data, rng, line);
            winnable = Wins(TableRules::FromLevel(data, hand), line);
        }
        if (!winnable) {
            std::cerr << "levelgen: level " << level << ": no fixed deal found that can be won\n";
            std::exit(1);
        }
    }

    const int n = static_cast<int>(data.config.cards.size());
    // A master level keeps only its tuning: its layout and stock are those of a campaign level.
    std::vector<int> needed;
    int stock = 0;
    if (!master) {
        needed = StockNeeded(data, seed ^ 0xA5A5A5A5u, 32);
        stock = StockFor(needed, n, WinRate(stage, master));
    }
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
    if (specific) {
        // Authoring note too: the moves that win the fixed deal (table card ids; -1 turns the stock).
        json moves = json::array();
        for (const TableRules::Move& m : line)
            moves.push_back(m.card);
        j["winningLine"] = std::move(moves);
    }

    if (!master)
        CheckWritten(j, CardGeometry(f.cardW, f.cardH), line,
                     "level " + std::to_string(level) + " of area " + std::to_string(area));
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

json IslandInfoNames(int area) {
    return json::array({"islandinfo" + std::to_string(area)});
}

json AreaJson(int area, const std::vector<json>& levels, bool test) {
    json a;
    a["Name"] = IslandTerm(area);
    a["islandInfoNames"] = IslandInfoNames(area);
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
        shape["areas"].push_back({{"world", WorldOfArea(area)},
                                  {"levels", counts[area]},
                                  {"name", IslandTerm(area)},
                                  {"islandInfoNames", IslandInfoNames(area)}});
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

    // The debug loader's levels: 13 special master levels, and layouts numbered from 21 played on one
    // carrier level.
    json tests;
    tests["TestLevel3000"] = json::array();
    for (int m = 1; m <= 13; ++m) {
        json info =
            BuildLevel(3000 + m, std::min(totalLevels, 140 + 10 * m), 35 + m, true, 0x3000A000u + m, f).info;
        info.erase("shape");
        tests["TestLevel3000"].push_back(std::move(info));
    }
    tests["firstTestLevel"] = 21;
    tests["testLevels"] = json::array();
    for (int t = 21; t <= 30; ++t)
        tests["testLevels"].push_back(
            BuildLevel(t, 20 + 4 * t, 2, false, 0x7E575000u + t, f).info["LevelDataText"]);
    json carrier = BuildLevel(21, 40, 2, false, 0x7E575000u, f).info;
    carrier.erase("shape");
    carrier["TutorialLevel"] = false;
    carrier["TutorialData"] = "";
    tests["testLevel"] = std::move(carrier);
    WriteFile(out / "testlevels.json", tests.dump());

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
