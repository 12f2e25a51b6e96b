/*
 * Walks the whole generated campaign and checks its shape, the levels at which features appear,
 * and that each level's layout can be read. Levels come from AreaInfoManager, and LevelLoader
 * turns a level's stored data into cards. The fixture creates the manager component in SetUp,
 * before the tests use its static lookups. Area and lookup indexes count from 0, but the
 * levelIndex stored in a level counts from 1.
 */
#include <gtest/gtest.h>

#include <regex>

#include "EngineFixture.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Level/LevelLoader.h"
#include "mScript/PlayerData/PlayerStatusData.h"

namespace {

// The generated campaign, read through the game's own manager and loader.
class CampaignTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager = engine::GameObject::Create("AreaInfoManager")->AddComponent<AreaInfoManager>();
    }
    AreaInfoManager* manager = nullptr;
};

// Counts until the first null, so a gap would end the count early. ShapeOfTheCampaign compares the
// result with the sum over the areas and would show it.
int CountLevels() {
    int n = 0;
    while (AreaInfoManager::GetLevelInfo(n) != nullptr)
        ++n;
    return n;
}

// Every level deals: a layout the reader accepts, 20 to 40 cards, a stock, a fixed stock where asked.
void ExpectPlayable(const LevelInfo& l, const std::string& where) {
    SCOPED_TRACE(where + " level " + std::to_string(l.levelIndex));
    auto data = LevelLoader::GetLevel(&l);
    ASSERT_NE(data, nullptr);
    const auto n = data->config.cards.size();
    EXPECT_GE(n, 20u);
    EXPECT_LE(n, 40u);
    EXPECT_GE(l.handCardCount, 1);
    EXPECT_GT(l.time, 0);
    static const std::regex bg("bg[1-8]bundle");
    EXPECT_TRUE(std::regex_match(l.BGBundleName, bg)) << l.BGBundleName;
    EXPECT_FALSE(l.IslandName.empty());
    // Sand locks and type "d" cards are gathered over the whole layout, because the two may stand
    // anywhere in it; having one without the other fails.
    bool sand = false, unlock = false;
    for (const auto& c : data->config.cards) {
        sand = sand || (c.type == "s" && c.sandLocked == 1);
        unlock = unlock || c.type == "d";
    }
    EXPECT_EQ(sand, unlock) << "sand comes with its unlock card";
    // Works on a copy, because UpdateItemNeeded may rewrite ItemNeeded and the level passed in
    // belongs to the manager's data.
    LevelInfo check = l;
    check.UpdateItemNeeded();
    EXPECT_EQ(check.ItemNeeded, l.ItemNeeded);
    if (l.DrawSpecificHand) {
        auto hand = LevelLoader::GetHandLevel(&l);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(static_cast<int>(hand->HandCards.size()), l.handCardCount);
        for (const auto& h : hand->HandCards)
            EXPECT_TRUE(h.type == "n" || h.type == "nr") << h.type;
    }
    if (l.DrawSpecificPool) {
        // With a fixed pool no rank is left to chance, so each card except those of type "d" must
        // bring its own, from 1 to 13.
        for (const auto& c : data->config.cards) {
            if (c.type != "d") {
                EXPECT_TRUE(c.rank >= 1 && c.rank <= 13) << c.id;
            }
        }
    }
}

TEST_F(CampaignTest, ShapeOfTheCampaign) {
    ASSERT_EQ(manager->AreaCount(), 93);
    int level = 0;
    std::vector<int> ends;
    for (int a = 0; a < manager->AreaCount(); ++a) {
        AreaInfo* area = AreaInfoManager::GetAreaInfo(a);
        ASSERT_NE(area, nullptr) << a;
        EXPECT_FALSE(area->Name.empty());
        EXPECT_FALSE(area->islandInfoNames.empty());
        const int count = static_cast<int>(area->LevelInfos.size());
        if (a < 28) {
            EXPECT_EQ(count % 5, 0) << a;
            EXPECT_LE(count, 50) << a;
        }
        // The numbering runs on across areas: area 0 has 20 levels, so the first level of area 1
        // has to carry 21.
        for (const auto& l : area->LevelInfos)
            EXPECT_EQ(l->levelIndex, ++level);
        ends.push_back(level);
    }
    EXPECT_EQ(AreaInfoManager::GetAreaInfo(0)->LevelInfos.size(), 20u);
    // ends[a] is the total up to and including area a, so areas 0 to 7 hold 200 levels and areas 8
    // to 15 the next 300.
    EXPECT_EQ(ends[7], 200);
    EXPECT_EQ(ends[15], 500);
    EXPECT_EQ(ends[27], 1100);
    EXPECT_TRUE(ends[1] < 49 && ends[2] >= 49) << "area 2 holds level 49";
    EXPECT_GE(level, 3400);
    EXPECT_EQ(CountLevels(), level);
    EXPECT_EQ(AreaInfoManager::GetLevelInfo(level - 1)->levelIndex, level);
    EXPECT_GE(AreaInfoManager::MastherLevel()->LevelInfos.size(), 3420u);
    // World names follow the area boundaries.
    EXPECT_EQ(AreaInfoManager::GetAreaInfo(7)->LevelInfos.back()->ShowWorldName(false), "Bizarre World");
    EXPECT_EQ(AreaInfoManager::GetAreaInfo(8)->LevelInfos.front()->ShowWorldName(false), "Marine World");
    EXPECT_EQ(AreaInfoManager::GetAreaInfo(16)->LevelInfos.front()->ShowWorldName(false), "Cate World");
    EXPECT_EQ(AreaInfoManager::GetAreaInfo(28)->LevelInfos.front()->ShowWorldName(false), "Paradise World");
}

TEST_F(CampaignTest, FeaturesArriveAtTheirLevels) {
    // Turns a level number counted from 1 into the lookup index, so at(5) reads index 4.
    auto at = [](int number) { return AreaInfoManager::GetLevelInfo(number - 1); };
    for (int t : {1, 5, 18, 29, 45, 61, 201}) {
        ASSERT_TRUE(at(t)->TutorialLevel) << t;
        EXPECT_FALSE(at(t)->TutorialData.empty()) << t;
        EXPECT_TRUE(at(t)->DrawSpecificPool && at(t)->DrawSpecificHand) << t;
    }
    EXPECT_EQ(at(5)->RepeatType, RepeatType::RepeatTillWin);
    EXPECT_FALSE(at(201)->IsCardCase);
    EXPECT_EQ(at(18)->ItemNeeded, std::vector<ItemType>{ItemType::Axe});
    EXPECT_EQ(at(29)->ItemNeeded, std::vector<ItemType>{ItemType::Hammer});
    EXPECT_EQ(at(45)->ItemNeeded, std::vector<ItemType>{ItemType::Sunshine});
    // waterLocks and deepReeds count cards while the other three count levels, so the same limit
    // of 100 does not mean the same for all.
    int cardCases = 0, snow = 0, suitCards = 0, waterLocks = 0, deepReeds = 0;
    for (int n = 1; n <= 3400; ++n) {
        LevelInfo* l = at(n);
        auto data = LevelLoader::GetLevel(l);
        ASSERT_NE(data, nullptr) << n;
        for (const auto& c : data->config.cards) {
            if (n < 18) {
                EXPECT_TRUE(c.type.empty()) << "plain cards before the reeds tutorial, level " << n;
            }
            waterLocks += c.waterLocked == 1;
            deepReeds += c.type == "dr";
        }
        suitCards += !data->config.suit.empty();
        cardCases += l->IsCardCase;
        snow += l->InGameParticle == InGameParticle::Snow;
        if (n <= 200) {
            EXPECT_FALSE(l->IsCardCase) << n;
        }
    }
    EXPECT_GT(cardCases, 100);
    EXPECT_GT(snow, 100);
    EXPECT_GT(suitCards, 100);
    EXPECT_GT(waterLocks, 100);
    EXPECT_GT(deepReeds, 100);
}

// The group is set before each walk, because the same lookup then serves either the campaign or
// the test areas. Those replace areas 1 to 3 but are stored from 0, so entry 0 must match area 1
// in length. A missing test area counts as length 0 and fails the comparison.
TEST_F(CampaignTest, EveryLevelLoadsThroughTheReader) {
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerStatusData>();
    for (int group : {0, 2}) {
        player->TestLevel_21_80 = group;
        for (int i = 0; LevelInfo* l = AreaInfoManager::GetLevelInfo(i); ++i)
            ExpectPlayable(*l, group == 2 ? "test group" : "campaign");
    }
    for (int i = 0; LevelInfo* l = AreaInfoManager::GetMastherLevelInfo(i); ++i)
        ExpectPlayable(*l, "master");
    // Test areas have the lengths of the areas they replace.
    for (int a = 1; a <= 3; ++a)
        EXPECT_EQ(manager->testAreaInfos[a - 1] ? manager->testAreaInfos[a - 1]->LevelInfos.size() : 0u,
                  manager->areaInfos[a]->LevelInfos.size());
}

}  // namespace
