/*
 * Checks the levels the build generated, read back from the data folder through the game's own
 * LevelLoader. One test compares each layout's covers with the card geometry; the other replays
 * the winning line stored with each fixed deal through TableRules. Both demand a minimum number of
 * levels, so a build that generated next to nothing cannot pass by having nothing to check.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "CardGeometry.h"
#include "TableRules.h"
#include "mScript/Level/LevelLoader.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// With exceptions off, a missing or malformed file gives a discarded value instead of throwing
// here; looking up a key in it throws later.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Every level the build generated, campaign and test areas, with where it came from.
std::vector<std::pair<std::string, json>> GeneratedLevels() {
    const fs::path levels = fs::path(VI_DATA_DIR) / "assets" / "levels";
    std::vector<std::pair<std::string, json>> out;
    for (const char* folder : {"areas", "testareas"}) {
        for (const auto& file : fs::directory_iterator(levels / folder)) {
            const json area = ReadJson(file.path());
            for (const json& level : area["LevelInfos"])
                out.emplace_back(
                    std::string(folder) + " level " + std::to_string(level["levelIndex"].get<int>()), level);
        }
    }
    return out;
}

// The card size comes from the table's tuning file in the source tree, so the overlaps are
// measured with the configured size and not a copy kept here.
CardGeometry TableCards() {
    const json tuning = ReadJson(fs::path(VI_SOURCE_DIR) / "assets" / "levels" / "PositionTranslator.json");
    return CardGeometry(tuning["cardSize"]["width"].get<double>(),
                        tuning["cardSize"]["height"].get<double>());
}

TEST(GeneratedCampaign, CardsThatOverlapVisiblyCoverEachOtherAndOnlyThose) {
    const CardGeometry geometry = TableCards();
    const auto levels = GeneratedLevels();
    ASSERT_GT(levels.size(), 3000u);
    int faulty = 0;
    for (const auto& [where, info] : levels) {
        const auto data = LevelLoader::ReadCompact(info["LevelDataText"].get<std::string>());
        ASSERT_NE(data, nullptr) << where;
        const std::vector<std::string> faults = CoverFaults(*data, geometry);
        // Counts each faulty level but reports just the first ten, with one fault each: 25 faulty
        // levels give ten messages, and the check after the loop then shows 25.
        if (!faults.empty() && ++faulty <= 10) ADD_FAILURE() << where << ": " << faults.front();
    }
    EXPECT_EQ(faulty, 0);
}

// The generator notes with each fixed deal the moves that win it; played by the table's rules,
// every one of them is allowed when it is made and the last one wins.
TEST(GeneratedCampaign, EveryFixedDealCanBeWonWithItsStock) {
    int fixed = 0;
    for (const auto& [where, info] : GeneratedLevels()) {
        if (!info.value("DrawSpecificHand", false)) continue;
        SCOPED_TRACE(where);
        ++fixed;
        const auto data = LevelLoader::ReadCompact(info["LevelDataText"].get<std::string>());
        const auto hand = LevelLoader::ReadHand(info["HandCardDataText"].get<std::string>());
        ASSERT_TRUE(data && hand);
        const TableRules::Deal deal = TableRules::FromLevel(*data, *hand);
        TableRules table(deal);
        ASSERT_TRUE(info.contains("winningLine"));
        for (const json& card : info["winningLine"]) {
            // A move is a layout card's number, or -1 to turn the stock. Moves() is asked afresh
            // each time, because the move before may have uncovered cards or changed the waste.
            const TableRules::Move move{card.get<int>()};
            const auto allowed = table.Moves();
            ASSERT_NE(std::find(allowed.begin(), allowed.end(), move), allowed.end())
                << "move " << move.card << " with " << table.left() << " cards left";
            table.Apply(move);
        }
        EXPECT_TRUE(table.Won()) << table.left() << " cards left";
    }
    EXPECT_GT(fixed, 70);
}

}  // namespace
