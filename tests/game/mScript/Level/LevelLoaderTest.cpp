/*
 * Checks the path from layout text to LevelData and back, and what is derived from a layout or a
 * level number. ReadCompact and WriteCompact share a format with short keys in which locks are
 * shifted by one and positions are whole numbers. Reading also validates: a card's id must equal
 * its place in the list and its covers must lead to an end, otherwise the result is null. GetLevel
 * applies the same rules to the text inside a LevelInfo, while GetLevelReport is given a form with
 * long keys.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "mScript/Level/LevelLoader.h"

namespace {

// Wraps the card text in the smallest layout the reader accepts. A rejected card gives null, so
// callers check the result before they use it.
std::shared_ptr<LevelData> ReadOneCard(const std::string& card) {
    return LevelLoader::ReadCompact(R"({"f":{"cards":[)" + card + "]}}");
}

TEST(LevelLoader, CompactCardWithOnlyTheBasicKeys) {
    auto data = ReadOneCard(R"({"i":0,"v":[-1],"u":1,"x":100,"y":50,"z":3})");
    ASSERT_NE(data, nullptr);
    const CardLevelData& c = data->config.cards.at(0);
    EXPECT_EQ(c.id, 0);
    // The -1 marker is kept in the list as it is, not turned into an empty list.
    EXPECT_EQ(c.covers, std::vector<int32_t>{-1});
    EXPECT_EQ(c.faceUp, 1);
    EXPECT_EQ(c.type, "");
    // -1 stands for no lock, which is also what an absent key gives; 0 is already a lock value.
    EXPECT_EQ(c.sandLocked, -1);
    EXPECT_EQ(c.waterLocked, -1);
    EXPECT_FLOAT_EQ(c.x, 100.0f);
    EXPECT_FLOAT_EQ(c.y, 50.0f);
    EXPECT_FLOAT_EQ(c.z, 3.0f);
    EXPECT_FLOAT_EQ(c.rotation, 0.0f);
}

TEST(LevelLoader, LockOffsetsOnReadAndWrite) {
    struct Case {
        const char* keys;
        int sand, water;
    };
    // The text holds the record's value plus one, with b for sand and h for water. So 2 reads as
    // 1, 1 reads as 0, and 0 reads as -1, the same as leaving the key out.
    const Case cases[] = {
        {R"("b":2)", 1, -1},       {R"("b":1)", 0, -1}, {R"("h":2)", -1, 1},
        {R"("h":1,"b":0)", -1, 0}, {"", -1, -1},
    };
    for (const Case& k : cases) {
        // The comma is added only when a key follows, since a trailing comma would make the text
        // invalid JSON and the empty case would fail for the wrong reason.
        std::string card = std::string(R"({"i":0,"v":[])") + (k.keys[0] ? "," : "") + k.keys + "}";
        auto data = ReadOneCard(card);
        ASSERT_NE(data, nullptr) << card;
        EXPECT_EQ(data->config.cards[0].sandLocked, k.sand) << card;
        EXPECT_EQ(data->config.cards[0].waterLocked, k.water) << card;
        // Written back and read again, the record is the same.
        auto again = LevelLoader::ReadCompact(LevelLoader::WriteCompact(*data));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->config.cards[0].sandLocked, k.sand) << card;
        EXPECT_EQ(again->config.cards[0].waterLocked, k.water) << card;
    }
    // A lock is written as 2.
    LevelData locked;
    locked.config.cards.push_back(CardLevelData{});
    locked.config.cards[0].sandLocked = 1;
    locked.config.cards[0].waterLocked = 1;
    // The written text is inspected directly because a round trip alone would also pass if reading
    // and writing shared the same wrong offset.
    auto j = nlohmann::json::parse(LevelLoader::WriteCompact(locked));
    EXPECT_EQ(j["f"]["cards"][0]["b"], 2);
    EXPECT_EQ(j["f"]["cards"][0]["h"], 2);
}

// Rotation and position lose their fraction on writing. -12.7 becomes -12, where rounding would
// give -13, and -0.5 becomes 0, where rounding down would give -1. A layout with fractional
// positions therefore does not survive a round trip exactly.
TEST(LevelLoader, WritingTruncatesTowardZero) {
    struct Case {
        float rotation, x, y, z;
        int r, ex, ey, ez;
    };
    const Case cases[] = {{-12.7f, 99.9f, -0.5f, 3.99f, -12, 99, 0, 3},
                          {12.7f, -99.9f, 7.0f, 0.2f, 12, -99, 7, 0}};
    for (const Case& k : cases) {
        LevelData d;
        CardLevelData c;
        c.rotation = k.rotation, c.x = k.x, c.y = k.y, c.z = k.z;
        d.config.cards.push_back(c);
        auto back = LevelLoader::ReadCompact(LevelLoader::WriteCompact(d));
        ASSERT_NE(back, nullptr);
        EXPECT_FLOAT_EQ(back->config.cards[0].rotation, static_cast<float>(k.r));
        EXPECT_FLOAT_EQ(back->config.cards[0].x, static_cast<float>(k.ex));
        EXPECT_FLOAT_EQ(back->config.cards[0].y, static_cast<float>(k.ey));
        EXPECT_FLOAT_EQ(back->config.cards[0].z, static_cast<float>(k.ez));
    }
}

// All positions here are whole numbers, so truncation changes nothing and the fields can be
// compared exactly.
TEST(LevelLoader, CompactRoundTripKeepsEveryField) {
    LevelData d;
    d.config.param = 7;
    d.config.suit = {1};
    CardLevelData a;
    a.id = 0, a.covers = {1}, a.type = "s", a.rank = 12, a.suit = "h", a.sandLocked = 1, a.x = 10, a.y = 20,
    a.z = 0;
    CardLevelData b;
    b.id = 1, b.covers = {-1}, b.faceUp = 1, b.rotation = -30, b.type = "DR", b.x = 30, b.y = 40, b.z = 1;
    // Card 0 names card 1, which comes later in the list, so covers can be checked only once all
    // the cards are known.
    d.config.cards = {a, b};
    auto back = LevelLoader::ReadCompact(LevelLoader::WriteCompact(d));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->config.param, 7);
    EXPECT_EQ(back->config.suit, std::vector<int32_t>{1});
    ASSERT_EQ(back->config.cards.size(), 2u);
    const auto& ra = back->config.cards[0];
    EXPECT_EQ(ra.covers, std::vector<int32_t>{1});
    EXPECT_EQ(ra.type, "s");
    EXPECT_EQ(ra.rank, 12);
    EXPECT_EQ(ra.suit, "h");
    EXPECT_EQ(ra.sandLocked, 1);
    EXPECT_EQ(ra.waterLocked, -1);
    const auto& rb = back->config.cards[1];
    EXPECT_EQ(rb.faceUp, 1);
    EXPECT_FLOAT_EQ(rb.rotation, -30.0f);
    EXPECT_EQ(rb.type, "DR");  // kept as written; the table compares lower-cased
}

TEST(LevelLoader, HandCardsKeepTheirOrderAndExactTypes) {
    LevelInfo info;
    info.HandCardDataText =
        R"({"HandCards":[{"type":"n","rank":3,"dsuit":"h"},{"type":"N","rank":4,"dsuit":"s"},{"type":"w"}]})";
    // Only the hand text is set, so the hand can be read from a level that has no layout text.
    auto hand = LevelLoader::GetHandLevel(&info);
    ASSERT_NE(hand, nullptr);
    ASSERT_EQ(hand->HandCards.size(), 3u);
    EXPECT_EQ(hand->HandCards[0].type, "n");  // first turned
    EXPECT_EQ(hand->HandCards[0].rank, 3);
    EXPECT_EQ(hand->HandCards[1].type, "N");  // not a normal card: the deck decides
    EXPECT_EQ(hand->HandCards[2].type, "w");
    // The third card gives just its type; the missing rank and dsuit read as 0 and an empty
    // string.
    EXPECT_EQ(hand->HandCards[2].rank, 0);
    EXPECT_EQ(hand->HandCards[2].dsuit, "");
}

TEST(LevelLoader, MissingLevelAsset) {
    engine::LogCapture log;
    EXPECT_EQ(LevelLoader::GetLevel(static_cast<const LevelInfo*>(nullptr)), nullptr);
    // The log is checked between the two calls because the capture keeps adding lines. A null
    // level is silent in GetLevel but is reported by GetHandLevel.
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(LevelLoader::GetHandLevel(static_cast<const LevelInfo*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains("Empty levelinfo"));
    LevelInfo noText;
    // A level that exists but has no layout text gives null as well.
    EXPECT_EQ(LevelLoader::GetLevel(&noText), nullptr);
}

TEST(LevelLoader, RejectsLayoutsTheTableCannotDeal) {
    struct Case {
        const char* name;
        const char* cards;
        bool dealable;
    };
    // Ids must run 0, 1, 2 and so on, covers must name existing cards, and -1 is accepted only
    // alone. In the cycle, 0 leads to 1, 1 to 2 and 2 back to 0, so no card is an end. The chain
    // reaches card 2 by two ways but never returns, so it passes. Odd ranks, suits and types do
    // not stop a layout. For locks, -2147483647 reads as -2147483648, the lowest int, and one less
    // would overflow.
    const Case cases[] = {
        {"ids out of order", R"({"i":1,"v":[]},{"i":0,"v":[]})", false},
        {"id skipped", R"({"i":0,"v":[]},{"i":2,"v":[]})", false},
        {"cover names a missing card", R"({"i":0,"v":[5]},{"i":1,"v":[]})", false},
        {"negative cover", R"({"i":0,"v":[-2]})", false},
        {"-1 beside ids", R"({"i":0,"v":[-1,1]},{"i":1,"v":[]})", false},
        {"two -1", R"({"i":0,"v":[-1,-1]})", false},
        {"cycle", R"({"i":0,"v":[1]},{"i":1,"v":[2]},{"i":2,"v":[0]})", false},
        {"covers itself", R"({"i":0,"v":[0]})", false},
        {"chain", R"({"i":0,"v":[1,2]},{"i":1,"v":[2]},{"i":2,"v":[-1]})", true},
        {"rank and suit out of range", R"({"i":0,"v":[],"a":99,"s":"x","t":"zz"})", true},
        {"empty layout", "", true},
        {"numbers past any int", R"({"i":0,"v":[1e30],"x":1e300,"a":-1e20})", false},
        // Locks are stored one higher than the record's value, which must exist.
        {"sand lock below every record value", R"({"i":0,"v":[],"b":-2147483648})", false},
        {"water lock below every record value", R"({"i":0,"v":[],"h":-2147483648})", false},
        {"lock past any int", R"({"i":0,"v":[],"b":1e10})", false},
        {"lowest lock with a record value", R"({"i":0,"v":[],"h":-2147483647,"b":2147483647})", true},
    };
    // The same text goes through both entry points, so a check present in just one of them fails
    // here.
    for (const Case& k : cases) {
        engine::LogCapture log;
        auto data = LevelLoader::ReadCompact(std::string(R"({"f":{"cards":[)") + k.cards + "]}}");
        EXPECT_EQ(data != nullptr, k.dealable) << k.name;
        LevelInfo info;
        info.LevelDataText = std::string(R"({"f":{"cards":[)") + k.cards + "]}}";
        EXPECT_EQ(LevelLoader::GetLevel(&info) != nullptr, k.dealable) << k.name;
    }
    // Text that cannot be parsed gives null instead of letting the JSON exception out.
    EXPECT_EQ(LevelLoader::ReadCompact("{not json"), nullptr);
}

TEST(LevelLoader, ReportCountsTypesAndLayers) {
    TextAsset asset{"Level7", R"({"config":{"param":4,"cards":[
        {"id":0,"type":"N","covers":[2,3]},
        {"id":1,"type":"w","covers":[2]},
        {"id":2,"type":"DR","covers":[-1]},
        {"id":3,"type":"r","covers":[-1]},
        {"id":4,"type":"S","covers":[-1]},
        {"id":5,"type":"D","covers":[2]},
        {"id":6,"type":"X","covers":[-1]}]}})"};
    // Type letters count in either case: w is water, DR deep grass, r grass and S sand. The N card
    // is in no group, so the groups add up to 6 of the 7 cards. layers is the highest repeat count
    // of one cover value, not the depth of the pile, which is two cards here.
    LevelReport r = LevelLoader::GetLevelReport(asset);
    EXPECT_EQ(r.name, "Level7");
    EXPECT_EQ(r.par, 4);
    EXPECT_EQ(r.cardCount, 7);
    EXPECT_EQ(r.waterCount, 1);
    EXPECT_EQ(r.deepGrassCount, 1);
    EXPECT_EQ(r.grassCount, 1);
    EXPECT_EQ(r.sandCount, 1);
    EXPECT_EQ(r.othersCount, 2);  // "D" and "X"
    EXPECT_EQ(r.layers, 4);       // the -1 marker (four times) counts like an id (2: three times)
}

TEST(LevelLoader, UpdateItemNeededFollowsAFixedOrder) {
    LevelInfo info;
    info.LevelDataText =
        R"({"f":{"cards":[{"i":0,"v":[],"t":"W"},{"i":1,"v":[],"t":"s"},{"i":2,"v":[],"t":"dr"},
        {"i":3,"v":[],"t":"w"}]}})";
    info.ItemNeeded = {ItemType::Coin};
    // The list is rebuilt, not extended: Coin disappears. Four cards give three items, because W
    // and w count as one kind and an item is listed once.
    info.UpdateItemNeeded();
    EXPECT_EQ(info.ItemNeeded, (std::vector<ItemType>{ItemType::Axe, ItemType::Hammer, ItemType::Sunshine}));
    info.LevelDataText = R"({"f":{"cards":[{"i":0,"v":[]},{"i":1,"v":[],"t":"d"}]}})";
    // Neither a card without a type nor a d card needs an item, so the second call also clears
    // what the first one left.
    info.UpdateItemNeeded();
    EXPECT_TRUE(info.ItemNeeded.empty());
}

// Each world includes its last level: 200 is still Bizarre World and 201 starts Marine World. The
// pairs on both sides of a border catch a comparison that is off by one.
TEST(LevelInfo, WorldNameBoundaries) {
    struct Case {
        int level;
        const char* world;
    };
    const Case cases[] = {{1, "Bizarre World"},     {200, "Bizarre World"},  {201, "Marine World"},
                          {500, "Marine World"},    {501, "Cate World"},     {1100, "Cate World"},
                          {1101, "Paradise World"}, {3400, "Paradise World"}};
    for (const Case& k : cases) {
        LevelInfo info;
        info.levelIndex = k.level;
        EXPECT_EQ(info.ShowWorldName(false), k.world) << k.level;
        // The master flag replaces the world's name whatever the level number, while
        // ShowIndex(true) returns that number unchanged, so 201 stays 201.
        EXPECT_EQ(info.ShowWorldName(true), "Master Levels") << k.level;
        EXPECT_EQ(info.ShowIndex(true), k.level);
    }
}

}  // namespace
