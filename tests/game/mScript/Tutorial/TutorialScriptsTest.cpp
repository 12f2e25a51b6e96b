/*
 * Checks the tutorial scripts of the campaign, first as data and then by playing them. The data
 * test loads a script through TutorialScript and also reads its raw JSON, comparing the card ids
 * with the level's own table. The playing tests open a level through the transitor, wait for the
 * deal, and let FollowTutorial make the taps that the current state's transitions wait for.
 * Whether a level counts as a first try goes through a static flag on TestLevelLoader, which is
 * set at each opening and cleared in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/panel/UIButton.h"
#include "engine/ui/Button.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/GamePlay/GamePlayUI/GivePropsPanel.h"
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"
#include "mScript/GamePlay/GamePlayUI/MoneyItemButton.h"
#include "mScript/Level/LevelLoader.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/Tutorial/DTutorialManager.h"
#include "mScript/Tutorial/Transitions/GivePropsPanelClick.h"
#include "mScript/Tutorial/Transitions/ScreenClicked.h"
#include "mScript/Tutorial/Transitions/TutorialItemClick.h"
#include "mScript/Tutorial/Transitions/WildCardClicked.h"
#include "mScript/Tutorial/TutorialFields.h"
#include "mScript/Tutorial/TutorialScript.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// The campaign's tutorial levels, each with the script its data names.
const std::vector<int> kTutorialLevels = {1, 5, 18, 29, 45, 61, 201};

// Parsing runs with exceptions off, so malformed text yields a discarded value here and the
// caller's at() is what throws. A file that cannot be read is recorded as a failure without
// stopping the test.
nlohmann::json ReadScript(const std::string& name) {
    std::string text;
    const std::string path = engine::Files::Combine(
        engine::Files::Combine(engine::Paths::assetsPath(), "tutorials"), name + ".json");
    EXPECT_TRUE(engine::Files::ReadAllText(path, text)) << path;
    return nlohmann::json::parse(text, nullptr, false);
}

class TutorialScriptsTest : public TableTest {
  protected:
    void TearDown() override {
        // The flag is static and would otherwise carry over into the next test.
        TestLevelLoader::LevelFirstTry = false;
        TableTest::TearDown();
    }

    // A campaign level opened as its first try, dealt.
    LevelManager* OpenCampaign(int index, bool firstTry = true) {
        // A level can be opened from the island or straight from another level, so a test may call
        // this repeatedly without going back.
        if (!InScene("island") && !InScene("level")) OpenIsland();
        // Counted from 0.
        LevelInfo* info = AreaInfoManager::GetLevelInfo(index - 1);
        if (info == nullptr) return nullptr;
        TestLevelLoader::LevelFirstTry = firstTry;
        // On the first area's first record, as --level does: the record index counts within an area.
        transitor->LoadLevel(info, 0, false);
        // The scene name does not prove that cards are dealt, so the wait also needs a table with
        // a filled pool. The null check has to come before the pool is read. A timeout gives null,
        // which callers assert on.
        if (!RunUntil(
                [&] { return InScene("level") && Idle() && Table() != nullptr && !Table()->_pool.empty(); },
                6000))
            return nullptr;
        return Table();
    }

    // Null means either no table or a level that runs without a tutorial.
    static DTutorialManager* Tutorial(LevelManager* table) {
        return table ? table->_tutorialManager.get() : nullptr;
    }

    // True when at least one transition of the current state is a T. Once the script has ended
    // there is no current state, and the answer is false.
    template <class T>
    static bool Waits(DTutorialManager* tm) {
        if (tm == nullptr || !tm->CurrentState) return false;
        for (const auto& t : tm->CurrentState->TutorialTransitions)
            if (dynamic_cast<T*>(t.get()) != nullptr) return true;
        return false;
    }

    // A null component, or one without a Button, is passed over silently, so callers need not
    // check whether the UI has that button.
    static void Press(engine::Component* c) {
        if (c == nullptr) return;
        if (auto* b = c->GetComponent<engine::Button>()) b->onClick.Invoke();
    }

    // Plays the level the way a person follows a tutorial: the taps the current state asks for,
    // and otherwise the simplest move. True once the tutorial has ended.
    static bool FollowTutorial(LevelManager* table, int maxFrames = 64 * 120) {
        ScriptedPlayer player;
        for (int frame = 0; frame < maxFrames; ++frame) {
            DTutorialManager* tm = Tutorial(table);
            // A level without a tutorial gives false, so a missing script cannot pass for a
            // finished one.
            if (tm == nullptr || tm->Ended()) return tm != nullptr;
            // Ended() was false on the line above, so a level won or lost before its script is
            // through counts as a failure.
            if (table->GameWon || table->GameLost) return tm->Ended();
            LevelUIManager* ui = table->LvlUIManager.get();
            // Taps come on every eighth frame, eight times a second, which leaves the interface
            // some frames to react between two of them.
            if (frame % 8 == 0 && ui != nullptr) {
                // A tap needs both sides: a transition that waits for it and a control that is on
                // screen. Otherwise the loop goes on playing until both are there.
                if (Waits<GivePropsPanelClick>(tm) && ui->GivePropsPanel && ui->GivePropsPanel->IsVisible())
                    ui->GivePropsPanel->OnClick();
                if (Waits<ScreenClicked>(tm) && ui->ScreenButton &&
                    ui->ScreenButton->gameObject()->activeInHierarchy())
                    ui->ScreenButton->onClick.Invoke();
                if (Waits<WildCardClicked>(tm)) Press(ui->WildCardButton.get());
                if (Waits<TutorialItemClick>(tm)) Press(ui->ItemButton1.get());
            }
            // The ordinary player acts on each frame, also on those with a tap, so states that
            // wait for card moves advance too.
            player.Act(*table);
            Step();
        }
        return false;
    }
};

// Every script loads, names only known kinds, items and cards of its own level's table, and ends
// with a state that has transitions, so the tutorial always reaches its end.
TEST_F(TutorialScriptsTest, EveryTutorialLevelsScriptIsSound) {
    for (int index : kTutorialLevels) {
        SCOPED_TRACE("level " + std::to_string(index));
        // GetLevelInfo counts from 0, so level 201 is asked for as 200.
        const LevelInfo* info = AreaInfoManager::GetLevelInfo(index - 1);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->TutorialLevel);
        ASSERT_FALSE(info->TutorialData.empty());
        TutorialData data;
        ASSERT_TRUE(TutorialScript::Load(info->TutorialData, data));
        ASSERT_FALSE(data.TutorialStates.empty());
        EXPECT_TRUE(data.TutorialStates.back()->hasTransitions);

        auto level = LevelLoader::GetLevel(info);
        ASSERT_NE(level, nullptr);
        // The ids of the cards on this level's table; both actions and transitions are checked
        // against them.
        std::set<int> ids;
        for (const CardLevelData& c : level->config.cards)
            ids.insert(c.id);
        // The raw text is read as well because the checks below need the kind names and ids as
        // they are written in the script.
        const nlohmann::json doc = ReadScript(info->TutorialData);
        for (const auto& state : doc.at("TutorialStates")) {
            // The empty default lets a state leave out its actions; the transitions below are read
            // the same way.
            for (const auto& a : state.value("TutorialActions", nlohmann::json::array())) {
                EXPECT_TRUE(TutorialScript::IsKnownAction(a.at("kind").get<std::string>())) << a.dump();
                // A negative id is not looked up on the table, so an action with -1 passes.
                if (a.contains("id") && a.at("id").get<int>() >= 0) {
                    EXPECT_TRUE(ids.count(a.at("id").get<int>())) << a.dump();
                }
                // An item may stand under either key. ParseItemType is expected to throw on a name
                // it does not know, so not throwing is the check.
                for (const char* key : {"ItemType", "item"}) {
                    if (a.contains(key)) {
                        EXPECT_NO_THROW(TutorialFields::ParseItemType(a.at(key))) << a.dump();
                    }
                }
            }
            for (const auto& t : state.value("TutorialTransitions", nlohmann::json::array())) {
                EXPECT_TRUE(TutorialScript::IsKnownTransition(t.at("kind").get<std::string>())) << t.dump();
                for (int id : t.value("CardIDs", std::vector<int>{}))
                    EXPECT_TRUE(ids.count(id)) << t.dump();
            }
        }
    }
}

// Headless, each tutorial level's script runs from its first state to its end.
TEST_F(TutorialScriptsTest, EveryTutorialLevelPlaysItsScriptToTheEnd) {
    for (int index : kTutorialLevels) {
        SCOPED_TRACE("level " + std::to_string(index));
        // For these two the level before is recorded as finished, 60 for level 61 and 200 for 201.
        // It has to be set before the level opens.
        if (index == 61 || index == 201) status->CurrentFinishedLevelIndex = index - 1;
        LevelManager* table = OpenCampaign(index);
        ASSERT_NE(table, nullptr);
        DTutorialManager* tm = Tutorial(table);
        ASSERT_NE(tm, nullptr);
        EXPECT_FALSE(tm->TutorialData.TutorialStates.empty());
        // The obstacle each late tutorial teaches is on screen.
        LevelUIManager* ui = table->LvlUIManager.get();
        // The wait is up to three seconds of frames, and it comes before the script is followed,
        // since play could remove the obstacle.
        if (index == 61) {
            EXPECT_TRUE(RunUntil([&] { return ui->CardCaseElement->IsVisible(); }, 64 * 3));
        }
        if (index == 201) {
            EXPECT_TRUE(RunUntil([&] { return ui->TotemElement->IsVisible(); }, 64 * 3));
        }
        EXPECT_TRUE(FollowTutorial(table));
        // After the end there is no current state and the index stands one past the last: a script
        // of four states, 0 to 3, ends at 4.
        EXPECT_EQ(tm->CurrentState, nullptr);
        EXPECT_EQ(tm->CurrentStateIndex, static_cast<int>(tm->TutorialData.TutorialStates.size()));
    }
}

// Level 5 hands out two wild cards on its first try only; a try after that has no tutorial.
TEST_F(TutorialScriptsTest, LevelFiveGivesTwoWildCardsOnce) {
    InventoryManager* inventory = InventoryManager::Instance;
    ASSERT_NE(inventory, nullptr);
    const int before = inventory->GetItemCount(ItemType::WildCard);
    // The first-try flag is off in both openings of this test. The same call gives a tutorial the
    // first time and none the second, so the difference comes from what the first opening
    // recorded.
    LevelManager* table = OpenCampaign(5, false);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(Tutorial(table), nullptr);
    // Waits for any change instead of the expected sum, so a wrong amount fails on the next line
    // with its number. Both cards must arrive in the same frame.
    ASSERT_TRUE(RunUntil([&] { return inventory->GetItemCount(ItemType::WildCard) != before; }, 64 * 10));
    EXPECT_EQ(inventory->GetItemCount(ItemType::WildCard), before + 2);
    EXPECT_TRUE(status->GetTwoWildCards);
    // Tried again: no tutorial, no more wild cards.
    table = OpenCampaign(5, false);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Tutorial(table), nullptr);
    // Five seconds give a late gift time to show up before the count is compared.
    Advance(5.0);
    EXPECT_EQ(inventory->GetItemCount(ItemType::WildCard), before + 2);
}

}  // namespace
