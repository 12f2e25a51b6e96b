/*
 * Runs the level scanner on two handmade assets and on the whole campaign, then parses the text
 * file it appends to. A scan needs engine steps after the scanner is created, and the file is read
 * only after them. Since reports pile up over runs, the tests count them and rely on their order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../Level/EngineFixture.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/CardLevelScanner.h"

namespace {

using CardLevelScannerTest = EngineFixture;

// A file that cannot be opened gives an empty string, which Reports turns into an empty list.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits the appended reports; each is one indented JSON object followed by a line break.
std::vector<nlohmann::json> Reports(const std::string& text) {
    std::vector<nlohmann::json> out;
    size_t start = 0;
    while (start < text.size()) {
        // Inner braces are indented, so a closing brace directly after a line break ends a report.
        // For a 15-character report whose match starts at 12, the text parsed is 14 characters
        // long and the next search starts at 15.
        size_t end = text.find("\n}\n", start);
        if (end == std::string::npos) break;
        out.push_back(nlohmann::json::parse(text.substr(start, end + 2 - start)));
        start = end + 3;
    }
    return out;
}

TEST_F(CardLevelScannerTest, AppendsOneIndentedReportPerAssetAtEachRun) {
    std::vector<TextAsset> assets = {
        {"A", R"({"config":{"cards":[{"id":0,"type":"N","covers":[-1]}]}})"},
        {"B", R"({"config":{"param":3,"cards":[{"id":0,"type":"W","covers":[]}]}})"}};
    const auto file = folder / "AllLevelDatas.txt";
    // Two runs over two assets give four reports; the third being "A" again shows that the second
    // run appended and did not overwrite.
    for (int run = 0; run < 2; ++run) {
        auto* s = engine::GameObject::Create("Scanner")->AddComponent<CardLevelScanner>();
        s->assets = assets;
        engine::Engine::Step();  // the scan runs before the scanner's first frame
        engine::Engine::Step();
    }
    const std::string text = ReadAll(file);
    // Searching backwards from position 0 can match only at the very start, so this pins the first
    // keys and the indent of four spaces.
    EXPECT_EQ(text.rfind("{\n    \"cardCount\": 1,\n    \"deepGrassCount\": 0,", 0), 0u)
        << text.substr(0, 80);
    auto reports = Reports(text);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0]["name"], "A");
    EXPECT_EQ(reports[1]["name"], "B");
    EXPECT_EQ(reports[1]["par"], 3);
    EXPECT_EQ(reports[1]["waterCount"], 1);
    EXPECT_EQ(reports[2]["name"], "A");
}

TEST_F(CardLevelScannerTest, CampaignScanGivesOneReportPerCampaignLevel) {
    auto* manager = engine::GameObject::Create("AreaInfoManager")->AddComponent<AreaInfoManager>();
    int levels = 0;
    for (int a = 0; a < manager->AreaCount(); ++a)
        levels += static_cast<int>(AreaInfoManager::GetAreaInfo(a)->LevelInfos.size());
    const auto file = folder / "AllLevelDatas.txt";
    // Reports are appended, so an older file would spoil the count.
    ASSERT_FALSE(std::filesystem::exists(file));
    CardLevelScanner::CreateForCampaign();
    engine::Engine::Step();
    engine::Engine::Step();
    auto reports = Reports(ReadAll(file));
    ASSERT_EQ(static_cast<int>(reports.size()), levels);
    for (const auto& r : reports) {
        EXPECT_GE(r["cardCount"].get<int>(), 20);
        // Sand adds one to othersCount however many sand cards there are: a sandCount of 5 still
        // gives 1.
        EXPECT_EQ(r["othersCount"].get<int>(), 0 + (r["sandCount"].get<int>() > 0 ? 1 : 0)) << r.dump();
    }
}

}  // namespace
