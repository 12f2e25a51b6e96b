/*
 * Drives the debug options of a running game through the debug console, by option name and text,
 * and checks what reaches the player's status, the level loader and the card table. The fixture
 * switches the console on and registers its own DebugOptions after the settings fixture is set up.
 * Tests that enter a level start a load and then wait with InLevel before they look at the table.
 * The console and the loader's flags are reached as static members, so they are shared by the
 * tests rather than owned by one. The last test needs no game at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/util/Files.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/Level/Test/DebugOptions.h"
#include "mScript/Level/Test/ScriptForTest.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "platform/DebugConsole.h"
#include "tests/game/mScript/UI/Settings/SettingsFixture.h"

namespace {

using Console = platform::DebugConsole;

// The real game with the console on and the options registered, as --debug-options makes it.
class DebugOptionsTest : public SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        Console::Enable(true);
        options.RegisterWithConsole();
    }
    void TearDown() override {
        // The console is static while `options` dies with the fixture, so the console is reset
        // first, and before the base fixture goes down.
        Console::Reset();
        SettingsTest::TearDown();
    }
    static TestLevelLoader& Loader() { return *TestLevelLoader::Instance; }
    bool InLevel() {
        // Both conditions must hold together: the scene alone may be current while it is still
        // busy. Callers assert the result, since a wait that gives up returns false.
        return RunUntil([&] { return Idle() && InScene("level"); });
    }
    DebugOptions options;
};

TEST_F(DebugOptionsTest, AnUnlockBeyondTheLastAreaUnlocksInItAndTheConsoleShowsTheLimit) {
    ASSERT_TRUE(Console::Set("AreaIndex", "120"));
    ASSERT_TRUE(Console::Set("UnlockLevelIndex", "3"));
    ASSERT_TRUE(Console::Run("UnlockLevel"));
    // 120 lies past the last area, so the unlock lands in area 92 and the option itself reads 92
    // afterwards, not the number typed.
    EXPECT_EQ(Console::Get("AreaIndex"), "92");
    EXPECT_FALSE(Progress().GetLevelProgression(92, 3).Locked);
    // A negative area names none: nothing is unlocked, nothing breaks.
    ASSERT_TRUE(Console::Set("AreaIndex", "-4"));
    EXPECT_TRUE(Console::Run("UnlockLevel"));
    // A value that is not a number changes nothing.
    EXPECT_FALSE(Console::Set("AreaIndex", "twelve"));
    // Still -4: a negative index is not pulled into range as 120 was, and the failed Set left the
    // earlier value in place.
    EXPECT_EQ(Console::Get("AreaIndex"), "-4");
}

TEST_F(DebugOptionsTest, TheLevelSequenceCopiesOnlyValuesInRange) {
    Status().SubSequenceLength = 3;
    Status().CreateSequenceMethod = 0;
    Status().RandomCardPercentage = 0.25f;
    options.ControlParameters = true;
    // 6 is out of range, while the method and the percentage below are not. Each value is judged
    // on its own, so one refusal does not stop the others: the length stays 3, the method becomes
    // 2 and the percentage 0.5.
    options.SubSequenceLength = 6;
    options.CreateSequenceMethod = 2;
    options.RandomCardPercentage = 0.5f;
    options.SetLevelSequence();
    EXPECT_TRUE(Status().ControlParameters);
    EXPECT_EQ(Status().SubSequenceLength, 3);
    EXPECT_EQ(Status().CreateSequenceMethod, 2);
    EXPECT_FLOAT_EQ(Status().RandomCardPercentage, 0.5f);
    struct Case {
        int length, method;
        float percentage;
        int wantLength, wantMethod;
        float wantPercentage;
    };
    // The rows share one status, so a refused value shows as what the row before left there. Rows
    // one and two take the upper and lower ends (5, 3, 1.0 and 1, 0, 0.0). Row three is refused
    // throughout and keeps 1, 0, 0.0; row four takes only its length of 5.
    for (const Case& c : {Case{5, 3, 1.0f, 5, 3, 1.0f}, Case{1, 0, 0.0f, 1, 0, 0.0f},
                          Case{0, 4, 1.5f, 1, 0, 0.0f}, Case{5, -1, -0.1f, 5, 0, 0.0f}}) {
        options.SubSequenceLength = c.length;
        options.CreateSequenceMethod = c.method;
        options.RandomCardPercentage = c.percentage;
        options.SetLevelSequence();
        EXPECT_EQ(Status().SubSequenceLength, c.wantLength) << c.length;
        EXPECT_EQ(Status().CreateSequenceMethod, c.wantMethod) << c.method;
        EXPECT_FLOAT_EQ(Status().RandomCardPercentage, c.wantPercentage) << c.percentage;
    }
}

TEST_F(DebugOptionsTest, FlagsCoinsItemsAndStars) {
    // This option acts as soon as it is set, with no action to run: true gives 2 and false gives
    // 1, not 0.
    ASSERT_TRUE(Console::Set("ExperimentA", "true"));
    EXPECT_EQ(Status().TestLevel_21_80, 2);
    ASSERT_TRUE(Console::Set("ExperimentA", "false"));
    EXPECT_EQ(Status().TestLevel_21_80, 1);
    EXPECT_EQ(Console::Get("ExperimentA"), "false");
    ASSERT_TRUE(Console::Set("LevelFirstTry", "true"));
    EXPECT_TRUE(TestLevelLoader::LevelFirstTry);
    // "on" is read as true, just as "true" is.
    ASSERT_TRUE(Console::Set("LevelFreeitem", "on"));
    EXPECT_TRUE(TestLevelLoader::LevelFreeitem);

    // Every kind in the record gets five more; kinds it does not hold stay out.
    Status().Inventory.clear();
    Status().Inventory[ItemType::WildCard] = 2;
    // Held at zero still counts as held, so this entry goes from 0 to 5.
    Status().Inventory[ItemType::ChainLightning] = 0;
    Console::Run("AddSpecialCard");
    EXPECT_EQ(Status().Inventory.size(), 2u);
    EXPECT_EQ(Status().Inventory[ItemType::WildCard], 7);
    EXPECT_EQ(Status().Inventory[ItemType::ChainLightning], 5);

    const float coins = Status().CurrentMoney;
    Console::Run("AddMoney");
    // Time passes before the balance is read, so coins that are not credited at once are still
    // counted.
    Advance(3.0);
    EXPECT_FLOAT_EQ(Status().CurrentMoney, coins + 10000.0f);
    Console::Run("AddStar");
    // 20 is a total and not a difference, so it relies on the star count the fixture's player
    // starts with.
    EXPECT_EQ(Status().CollectStarNum, 20);
    // Outside a level the table's options do nothing.
    EXPECT_TRUE(Console::Run("SetSpeed"));
    EXPECT_TRUE(Console::Run("SetStreakMeter"));
    // Run tells whether the name is registered, not whether the action had an effect: the two
    // calls above return true without a table.
    EXPECT_FALSE(Console::Run("NoSuchAction"));
}

TEST_F(DebugOptionsTest, TheFirstTestLayoutIsNumbered21AndOtherNumbersLoadNothing) {
    ASSERT_GE(Loader().testLevels.size(), 1u);
    ASSERT_NE(Loader().testLevel, nullptr);
    EXPECT_FALSE(Loader().LoadTestLevel(20));
    // The first number past the end. With three layouts, 21 to 23 would load and 24 would not.
    EXPECT_FALSE(Loader().LoadTestLevel(21 + static_cast<int>(Loader().testLevels.size())));
    EXPECT_TRUE(log().Contains("Cannot load test level 20 wrong index"));
    // A refused number must not have started a scene change either.
    EXPECT_FALSE(Transitor().LoadingScene());
    ASSERT_TRUE(Console::Set("TestLevelIndex", "21"));
    Console::Run("LoadTestLevel");
    ASSERT_TRUE(InLevel());
    EXPECT_EQ(Transitor().CurrentLevelInfo, Loader().testLevel.get());
    EXPECT_EQ(Loader().testLevel->levelIndex, 21);
    // A layout's place in the list is its number minus 21, so 21 takes entry 0. Its text goes into
    // the loader's own testLevel, which is the very object the transition then holds.
    EXPECT_EQ(Loader().testLevel->LevelDataText, Loader().testLevels[0]);
    // In a level the table's options reach the table.
    auto* table = engine::GameObject::FindObjectOfType<LevelManager>();
    ASSERT_NE(table, nullptr);
    Console::Set("PopCardSpeed", "0.25");
    Console::Run("SetSpeed");
    EXPECT_FLOAT_EQ(table->PopCardTime, 0.25f);
}

TEST_F(DebugOptionsTest, SpecialMasterLevelsAreOneToThirteen) {
    ASSERT_EQ(Loader().TestLevel3000.size(), 13u);
    // The refusals come first because a successful load sets the master flag, which would hide a
    // refused call that set it wrongly.
    for (int level : {0, 14, -1}) {
        EXPECT_FALSE(Loader().LoadLevel_13(level)) << level;
        EXPECT_FALSE(Status().isMasterLevel);
        EXPECT_FALSE(Transitor().LoadingScene());
    }
    Console::Set("LevelIndex13", "13");
    Console::Run("Load13Level");
    EXPECT_TRUE(Status().isMasterLevel);
    EXPECT_TRUE(Status().ForceUseSpecicalPool);
    ASSERT_TRUE(InLevel());
    // Levels count from one and the list from zero, so level 13 is entry 12.
    EXPECT_EQ(Transitor().CurrentLevelInfo, Loader().TestLevel3000[12].get());
}

TEST_F(DebugOptionsTest, CampaignAndMasterLevelsByIndexAndTheirWrongIndices) {
    EXPECT_FALSE(Loader().LoadLevel(-1));
    EXPECT_FALSE(Loader().LoadMasterLevel(1000000));
    // Campaign and master loads report a bad index with the same words, "test level" included.
    EXPECT_TRUE(log().Contains("Cannot load test level -1 wrong index"));
    EXPECT_TRUE(log().Contains("Cannot load test level 1000000 wrong index"));
    Console::Set("LevelIndex", "4");
    Console::Run("LoadLevel");
    ASSERT_TRUE(InLevel());
    // Campaign indices are passed on unchanged, with no offset as for the numbers 21 and up.
    EXPECT_EQ(Transitor().CurrentLevelInfo, AreaInfoManager::GetLevelInfo(4));
}

TEST_F(DebugOptionsTest, DuplicateDataIsAppendedInsideTheDataFolder) {
    TestLevelLoader::SaveDuplicateData("a,b\n");
    // The argument is content and not a file name, so "../c" ends up as text in the same file,
    // after the first line.
    TestLevelLoader::SaveDuplicateData("../c\n");
    std::string text;
    ASSERT_TRUE(engine::Files::ReadAllText(dataDir() + "/LevelData/DuplicateData.txt", text));
    EXPECT_EQ(text, "a,b\n../c\n");
}

TEST_F(DebugOptionsTest, TheConsoleOpensWithItsKeyOnlyWhenEnabledAndListsEveryRow) {
    EXPECT_FALSE(Console::IsOpen());
    engine::Input::SimulateKeyPress(Console::kToggleKey);
    // A simulated key press is only noticed as frames run.
    StepFrames(3);
    ASSERT_TRUE(Console::IsOpen());
    engine::GameObject* root = Console::Root();
    EXPECT_NE(root->transform()->Find("Panel/Properties/SubSequenceLength"), nullptr);
    EXPECT_NE(root->transform()->Find("Panel/Actions/Load13Level"), nullptr);
    // These totals change with each option or action registered, so adding a row means updating
    // them here.
    EXPECT_EQ(root->transform()->Find("Panel/Properties")->childCount(), 17);
    EXPECT_EQ(root->transform()->Find("Panel/Actions")->childCount(), 11);
    engine::Input::SimulateKeyPress(Console::kToggleKey);
    StepFrames(3);
    EXPECT_FALSE(Console::IsOpen());
    // The console is closed at this point, so the press below would open it if the key were still
    // heeded.
    Console::Enable(false);
    engine::Input::SimulateKeyPress(Console::kToggleKey);
    StepFrames(3);
    EXPECT_FALSE(Console::IsOpen());
}

TEST(ScriptForTestShow, ACommaBeforeTheLastThreeDigits) {
    struct Case {
        int value;
        const char* shown;
    };
    // 999 and 1000 stand on either side of the first comma.
    for (const Case& c : {Case{700, "700"}, Case{999, "999"}, Case{1000, "1,000"}, Case{70000, "70,000"}})
        EXPECT_EQ(ScriptForTest::Show(c.value), c.shown);
}

}  // namespace
