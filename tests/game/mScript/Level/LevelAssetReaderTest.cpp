#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "mScript/Level/LevelAssetReader.h"

namespace {

TEST(LevelAssetReader, MissingKeysKeepTheAssetDefaults) {
    auto l = LevelAssetReader::ReadLevel(nlohmann::json::object());
    EXPECT_TRUE(l->ShowWild);
    EXPECT_TRUE(l->ShowLightning);
    EXPECT_FLOAT_EQ(l->WildWeight, 100.0f);
    EXPECT_EQ(l->TotalSpecialCardCount, 1);
    EXPECT_EQ(l->RepeatType, RepeatType::RepeatTillWin);
    EXPECT_EQ(l->InGameParticle, InGameParticle::None);
    EXPECT_TRUE(l->ItemNeeded.empty());
    EXPECT_TRUE(l->LevelDataText.empty());
}

TEST(LevelAssetReader, EveryFieldIsReadByItsName) {
    auto j = nlohmann::json::parse(R"({
        "IslandName":"Coral Bay","BGMusicName":"m","BGMBundleName":"mb","BGname":"bg3","BGBundleName":"bg3bundle",
        "cost":1500,"levelIndex":42,"time":120,"ShowWild":false,"ShowLightning":false,"handCardCount":23,
        "ItemNeeded":[5,7,6,99],"WildWeight":60,"LightningWeight":40,"BlackWeight":25,"RedWeight":20,
        "FlowerWeight":5,"AddMinusHandCard":2,"TotalSpecialCardCount":3,"TutorialLevel":true,
        "DrawSpecificPool":true,"DrawSpecificHand":true,"RepeatType":1,"InGameParticle":1,"IsCardCase":true,
        "SpecialChanceTier1":0.1,"SpecialChanceTier2":0.2,"SpecialChanceTier3":0.3,"SpecialChanceTier4":0.4,
        "LevelDataText":"{\"f\":{}}","HandCardDataText":"{\"HandCards\":[]}","TutorialData":"Level5Tutorial"})");
    auto l = LevelAssetReader::ReadLevel(j);
    EXPECT_EQ(l->IslandName, "Coral Bay");
    EXPECT_EQ(l->BGMusicName, "m");
    EXPECT_EQ(l->BGMBundleName, "mb");
    EXPECT_EQ(l->BGname, "bg3");
    EXPECT_EQ(l->BGBundleName, "bg3bundle");
    EXPECT_EQ(l->cost, 1500);
    EXPECT_EQ(l->levelIndex, 42);
    EXPECT_EQ(l->time, 120);
    EXPECT_FALSE(l->ShowWild);
    EXPECT_FALSE(l->ShowLightning);
    EXPECT_EQ(l->handCardCount, 23);
    EXPECT_EQ(l->ItemNeeded, (std::vector<ItemType>{ItemType::Axe, ItemType::Hammer, ItemType::Sunshine}));
    EXPECT_FLOAT_EQ(l->WildWeight, 60);
    EXPECT_FLOAT_EQ(l->LightningWeight, 40);
    EXPECT_FLOAT_EQ(l->BlackWeight, 25);
    EXPECT_FLOAT_EQ(l->RedWeight, 20);
    EXPECT_FLOAT_EQ(l->FlowerWeight, 5);
    EXPECT_EQ(l->AddMinusHandCard, 2);
    EXPECT_EQ(l->TotalSpecialCardCount, 3);
    EXPECT_TRUE(l->TutorialLevel);
    EXPECT_TRUE(l->DrawSpecificPool);
    EXPECT_TRUE(l->DrawSpecificHand);
    EXPECT_EQ(l->RepeatType, RepeatType::RepeatTillFinish);
    EXPECT_EQ(l->InGameParticle, InGameParticle::Snow);
    EXPECT_TRUE(l->IsCardCase);
    EXPECT_FLOAT_EQ(l->SpecialChanceTier1, 0.1f);
    EXPECT_FLOAT_EQ(l->SpecialChanceTier2, 0.2f);
    EXPECT_FLOAT_EQ(l->SpecialChanceTier3, 0.3f);
    EXPECT_FLOAT_EQ(l->SpecialChanceTier4, 0.4f);
    EXPECT_EQ(l->LevelDataText, R"({"f":{}})");
    EXPECT_EQ(l->HandCardDataText, R"({"HandCards":[]})");
    EXPECT_EQ(l->TutorialData, "Level5Tutorial");

    auto area =
        LevelAssetReader::ReadArea(nlohmann::json{{"Name", "Palm Isle"},
                                                  {"islandInfoNames", {"islandinfo3", "islandinfo3b"}},
                                                  {"LevelInfos", nlohmann::json::array({j, j})}});
    EXPECT_EQ(area->Name, "Palm Isle");
    EXPECT_EQ(area->islandInfoNames, (std::vector<std::string>{"islandinfo3", "islandinfo3b"}));
    ASSERT_EQ(area->LevelInfos.size(), 2u);
    EXPECT_NE(area->LevelInfos[0], area->LevelInfos[1]);
}

}  // namespace
