#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/Level/LevelLoader.h"
#include "mScript/PlayerData/PlayerStatusData.h"

namespace {

using AreaInfoManagerTest = EngineFixture;

// Areas of 2 to 6 levels; levelIndex tells where a level came from (area * 100 + k).
std::shared_ptr<AreaInfo> MakeArea(int area, int count, int base) {
    auto a = std::make_shared<AreaInfo>();
    a->Name = "area" + std::to_string(area);
    for (int k = 0; k < count; ++k) {
        auto l = std::make_shared<LevelInfo>();
        l->levelIndex = base + area * 100 + k;
        a->LevelInfos.push_back(l);
    }
    return a;
}

AreaInfoManager* MakeManager() {
    auto* m = engine::GameObject::Create("AreaInfoManager")->AddComponent<AreaInfoManager>();
    std::vector<std::shared_ptr<AreaInfo>> areas, tests;
    for (int a = 0; a < 5; ++a)
        areas.push_back(MakeArea(a, a + 2, 0));
    // Longer than the areas they replace, so the walk shows whose counts it takes.
    for (int a = 1; a <= 3; ++a)
        tests.push_back(MakeArea(a, a + 3, 10000));
    auto master = MakeArea(0, 3, 50000);
    m->SetAreas(areas, tests, master);
    return m;
}

TEST_F(AreaInfoManagerTest, GlobalWalkWithAndWithoutTheTestAreas) {
    MakeManager();
    auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerStatusData>();
    ASSERT_EQ(PlayerStatusData::Instance, player);
    struct Case {
        int testGroup, index, levelIndex;  // -1: no level
    };
    const Case cases[] = {
        {0, 0, 0},     {0, 1, 1},      {0, 2, 100},  {0, 4, 102},  {0, 5, 200},   {0, 19, 405},
        {0, 20, -1},   {0, -1, -1},    {1, 2, 100},  {2, 0, 0},    {2, 2, 10100}, {2, 5, 10103},
        {2, 6, 10200}, {2, 16, 10305}, {2, 17, 400}, {2, 22, 405}, {2, 23, -1},
    };
    for (const Case& k : cases) {
        player->TestLevel_21_80 = k.testGroup;
        LevelInfo* l = AreaInfoManager::GetLevelInfo(k.index);
        if (k.levelIndex < 0) {
            EXPECT_EQ(l, nullptr) << k.index;
        } else {
            ASSERT_NE(l, nullptr) << k.index;
            EXPECT_EQ(l->levelIndex, k.levelIndex) << "group " << k.testGroup << " index " << k.index;
        }
    }
    player->TestLevel_21_80 = 2;
    EXPECT_EQ(AreaInfoManager::GetAreaInfo(0)->Name, "area0");
    EXPECT_EQ(AreaInfoManager::GetAreaInfo(4)->Name, "area4");
    EXPECT_EQ(AreaInfoManager::GetAreaInfo(2), AreaInfoManager::instance->testAreaInfos[1].get());
    EXPECT_EQ(AreaInfoManager::GetMastherLevelInfo(2)->levelIndex, 50002);
    EXPECT_EQ(AreaInfoManager::GetMastherLevelInfo(3), nullptr);
}

TEST_F(AreaInfoManagerTest, ALaterManagerReplacesTheFirst) {
    AreaInfoManager* first = MakeManager();
    EXPECT_EQ(AreaInfoManager::instance, first);
    AreaInfoManager* second = MakeManager();
    EXPECT_EQ(AreaInfoManager::instance, second);
}

// The shipped campaign: a master level names a campaign level whose layout it deals. Showing the
// master levels reads no area; dealing one reads the one area that holds its layout.
TEST_F(AreaInfoManagerTest, AMasterLevelDealsTheLayoutItNamesAndReadsOnlyThatArea) {
    auto* m = engine::GameObject::Create("AreaInfoManager")->AddComponent<AreaInfoManager>();
    AreaInfo* master = AreaInfoManager::MastherLevel();
    ASSERT_NE(master, nullptr);
    ASSERT_GT(master->LevelInfos.size(), 100u);
    auto loaded = [m] {
        int n = 0;
        for (const auto& slot : m->areaInfos)
            n += slot != nullptr;
        return n;
    };
    EXPECT_EQ(loaded(), 0);
    // One naming a level far into the campaign.
    const LevelInfo* far = nullptr;
    for (const auto& l : master->LevelInfos)
        if (far == nullptr || l->layoutOf > far->layoutOf) far = l.get();
    ASSERT_GT(far->layoutOf, 1000);
    EXPECT_TRUE(far->LevelDataText.empty());
    auto dealt = LevelLoader::GetLevel(far);
    ASSERT_NE(dealt, nullptr);
    EXPECT_EQ(loaded(), 1);
    const LevelInfo* source = AreaInfoManager::GetLevelInfo(far->layoutOf - 1);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(LevelLoader::WriteCompact(*dealt),
              LevelLoader::WriteCompact(*LevelLoader::ReadCompact(source->LevelDataText)));
    // A level naming one past the campaign deals nothing.
    LevelInfo beyond;
    beyond.layoutOf = 1 << 20;
    EXPECT_EQ(LevelLoader::GetLevel(&beyond), nullptr);
}

}  // namespace
