/*
 * Checks how level and area JSON turns into LevelInfo objects. ReadLevel takes one parsed object,
 * while ReadAreaText takes the raw text of an area, reads its names and its list of levels, and
 * can hand each level's JSON and its new LevelInfo to a callback. Bad input is treated by its
 * place: an absent key keeps the default, a level that is no object still fills its slot, and text
 * that is not a complete JSON object gives null for the whole area.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "mScript/Level/LevelAssetReader.h"

namespace {

// Several defaults are not zero, such as a WildWeight of 100 and one special card. The reader
// therefore has to leave a field alone when its key is absent; writing 0 or false would change how
// old assets read.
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
    // The values for the fields checked in the defaults test differ from those defaults, for
    // example 60 against 100 for WildWeight, so a key that is misspelt in the reader shows up
    // here.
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
    // The numbers 5, 7 and 6 become Axe, Hammer and Sunshine in the order given, without sorting.
    // 99 is dropped rather than cast to an item.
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
    // The layout stays a string inside the level: parsing the outer JSON removes the escapes but
    // does not turn the inner text into an object. LevelLoader parses it later.
    EXPECT_EQ(l->LevelDataText, R"({"f":{}})");
    EXPECT_EQ(l->HandCardDataText, R"({"HandCards":[]})");
    EXPECT_EQ(l->TutorialData, "Level5Tutorial");

    auto area = LevelAssetReader::ReadAreaText(nlohmann::json{
        {"Name", "Palm Isle"},
        {"islandInfoNames", {"islandinfo3", "islandinfo3b"}},
        {"LevelInfos",
         nlohmann::json::array({j, j})}}.dump());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Name, "Palm Isle");
    EXPECT_EQ(area->islandInfoNames, (std::vector<std::string>{"islandinfo3", "islandinfo3b"}));
    ASSERT_EQ(area->LevelInfos.size(), 2u);
    // Equal JSON still gives two separate LevelInfo objects, so changing one level cannot change
    // its twin.
    EXPECT_NE(area->LevelInfos[0], area->LevelInfos[1]);
    EXPECT_EQ(area->LevelInfos[1]->TutorialData, "Level5Tutorial");
}

TEST(LevelAssetReader, AnAreaReadFromItsTextKeepsItsLevelsInOrderAndOnlyThose) {
    // Levels nest objects and arrays of their own; keys named like the list elsewhere are not it.
    const std::string text = R"({"LevelInfos": [
            {"levelIndex": 1, "ItemNeeded": [5], "extra": {"LevelInfos": [{"levelIndex": 9}]}, "layoutOf": 7},
            {"levelIndex": 2, "LevelDataText": "{\"f\":{}}"},
            3,
            {"levelIndex": 4}],
        "Name": "Shell Isle", "islandInfoNames": ["a", 5, "b"],
        "more": {"LevelInfos": [{"levelIndex": 8}]}})";
    std::vector<int> seen;
    // The callback runs once per list element, in list order, and what it writes into info is kept
    // in the finished area.
    auto area = LevelAssetReader::ReadAreaText(text, [&](const nlohmann::json& j, LevelInfo& info) {
        // value() throws on JSON that is no object, so the bare 3 is recorded as -1. The push
        // comes before the size is read below, which makes the first layoutOf 101.
        seen.push_back(j.is_object() ? j.value("layoutOf", 0) : -1);
        info.layoutOf = 100 + static_cast<int>(seen.size());
    });
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->Name, "Shell Isle");
    // A name that is no string is dropped and the list closes up, unlike a bad level, which keeps
    // its position.
    EXPECT_EQ(area->islandInfoNames, (std::vector<std::string>{"a", "b"}));
    std::vector<int> indices, layouts;
    for (const auto& l : area->LevelInfos) {
        indices.push_back(l->levelIndex);
        layouts.push_back(l->layoutOf);
    }
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 0, 4}));  // a level that is no object reads as defaults
    EXPECT_EQ(layouts, (std::vector<int>{101, 102, 103, 104}));
    // 7 comes from the first level's own layoutOf key, 0 from the two levels without one and -1
    // from the bare 3. The nested levels 8 and 9 never reach the callback.
    EXPECT_EQ(seen, (std::vector<int>{7, 0, -1, 0}));
    EXPECT_EQ(area->LevelInfos[0]->ItemNeeded.size(), 1u);
    EXPECT_EQ(area->LevelInfos[1]->LevelDataText, R"({"f":{}})");

    // The third text holds a complete level and lacks just the last brace, yet no partial area
    // comes back.
    for (const char* bad : {"", "[1, 2]", R"({"LevelInfos": [{"levelIndex": 1}])", "not json"})
        EXPECT_EQ(LevelAssetReader::ReadAreaText(bad), nullptr) << bad;
    // Valid JSON whose LevelInfos is no array is not an error: the area exists, with no levels.
    auto empty = LevelAssetReader::ReadAreaText(R"({"LevelInfos": {"levelIndex": 1}})");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->LevelInfos.empty());
}

}  // namespace
