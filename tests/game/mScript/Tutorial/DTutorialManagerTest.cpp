/*
 * Exercises the tutorial state machine on a small open level, along with its script parser and
 * several single actions and transitions. Most machine tests build states by hand: an action notes
 * the state's number on entry, and transitions read flags that the test flips, so the notes and
 * the current index show the path taken. A booster chosen in advance fires when a tutorial ends,
 * which makes its count the measure of how often that happened. The parser and single-step tests
 * need no running machine and call Parse, Check or Execute directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Tutorial/Actions/AddItemAction.h"
#include "mScript/Tutorial/Actions/Level1HideTextAction.h"
#include "mScript/Tutorial/Actions/ShowGivePropsPanelAction.h"
#include "mScript/Tutorial/Actions/ToggleCardCardClick.h"
#include "mScript/Tutorial/DTutorialManager.h"
#include "mScript/Tutorial/Transitions/WaitCertainCardInPool.h"
#include "mScript/Tutorial/Transitions/WaitTransition.h"
#include "mScript/Tutorial/TutorialBannerAni.h"
#include "mScript/Tutorial/TutorialScript.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// A transition that holds while its flag is set.
class FlagTransition : public TutorialTransition {
  public:
    explicit FlagTransition(const bool* on) : _on(on) {}
    bool Check() override { return *_on; }

  private:
    // Read again at each Check, so a test moves the machine by changing its own bool, which must
    // outlive the transition.
    const bool* _on;
};

// An action that notes its state's number.
class NoteAction : public TutorialAction {
  public:
    NoteAction(std::vector<int>* log, int n) : _log(log), _n(n) {}
    void Execute() override { _log->push_back(_n); }

  private:
    // Points at the fixture's list, which all states of a test share; the order of entries is the
    // order of entry.
    std::vector<int>* _log;
    int _n;
};

class DTutorialManagerTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        table = Open(Level({At(0, 300, 300, 0, {}, 11, "h"), At(1, 700, 300, 0, {}, 9, "s")},
                           std::vector<StockCard>(8, StockCard{"n", 12, "c"})));
        ASSERT_NE(table, nullptr);
        // A booster chosen before the level: every EndTutorial fires it once.
        ItemButtonController* row = table->LvlUIManager->ItemButtonController.get();
        ASSERT_NE(row, nullptr);
        const int i = row->GetItemIndex(ItemType::DoubleCombo);
        // A negative index must be stopped here, because the cast to size_t below would turn it
        // into a huge one.
        ASSERT_GE(i, 0);
        ItemButton* chosen = row->ItemButtons[static_cast<std::size_t>(i)].get();
        chosen->ShowUse(true);
        chosen->OnItemClick.Add(table, [this](ItemType) { ++fired; });
    }

    std::shared_ptr<TutorialState> State(Option mode, std::vector<std::shared_ptr<TutorialTransition>> ts,
                                         bool final = false) {
        auto s = std::make_shared<TutorialState>();
        s->AndOrOr = mode;
        // States are numbered as they are made. Braced lists are evaluated from left to right, so
        // the states in a Run call get their numbers in list order.
        s->TutorialActions.push_back(std::make_shared<NoteAction>(&notes, n++));
        s->TutorialTransitions = std::move(ts);
        // A final state is marked by this flag and not by its list: an empty list with the flag
        // set still counts as having transitions.
        s->hasTransitions = !final;
        return s;
    }
    std::shared_ptr<TutorialTransition> Flag(const bool* on) { return std::make_shared<FlagTransition>(on); }

    DTutorialManager* Run(std::vector<std::shared_ptr<TutorialState>> states, float wait = 0.0f) {
        auto* tm = table->gameObject()->AddComponent<DTutorialManager>();
        // The states are put in directly, before Init, so these tests need no script on disk.
        tm->TutorialData.TutorialStates = std::move(states);
        tm->Init(table);
        tm->StartTutorial(wait);
        return tm;
    }
    // Frames until the first state was entered.
    void Begin(DTutorialManager* tm) {
        // Even with no start wait the first state may take some frames to be entered, so tests
        // count time from here. A failed ASSERT leaves only this helper, not the calling test. It
        // waits for the first note of the whole test, so it does not help with a second machine.
        ASSERT_TRUE(RunUntil([&] { return !notes.empty(); }, 64));
        (void)tm;
    }

    LevelManager* table = nullptr;
    std::vector<int> notes;
    int n = 0;
    int fired = 0;
    // A transition on this flag never holds, which parks the machine in its state.
    const bool no = false;
    const bool yes = true;
};

TEST_F(DTutorialManagerTest, AndLeavesWithAllTransitionsOrWithAnyOne) {
    // AND with no transitions: left in the first frame after it was entered.
    DTutorialManager* tm = Run({State(Option::AND, {}), State(Option::OR, {Flag(&no)})});
    Begin(tm);
    EXPECT_EQ(tm->CurrentStateIndex, 0);
    Step();
    EXPECT_EQ(tm->CurrentStateIndex, 1);
    EXPECT_EQ(notes, (std::vector<int>{0, 1}));
    // OR with a transition that never holds, or with none at all: never left.
    Advance(3.0);
    EXPECT_EQ(tm->CurrentStateIndex, 1);
    // Over an empty list, "all hold" is true and "any holds" is false. That is why the empty AND
    // above was left at once while this empty OR stays at index 0.
    auto* empty = Run({State(Option::OR, {}), State(Option::OR, {})});
    Advance(3.0);
    EXPECT_EQ(empty->CurrentStateIndex, 0);
    EXPECT_EQ(fired, 0);
}

TEST_F(DTutorialManagerTest, AWaitAfterATapCountsOnlyOnceTheTapHolds) {
    bool tapped = false;
    auto wait = std::make_shared<WaitTransition>();
    wait->WaitTime = 2.0f;
    DTutorialManager* tm = Run({State(Option::AND, {Flag(&tapped), wait}), State(Option::OR, {Flag(&no)})});
    Begin(tm);
    // Longer than the two-second wait, yet it counts for nothing because the tap has not happened.
    // After the tap 1.9 s is still too short, and 2.1 s in all is enough.
    Advance(3.0);
    EXPECT_EQ(tm->CurrentStateIndex, 0);
    tapped = true;
    Advance(1.9);
    EXPECT_EQ(tm->CurrentStateIndex, 0);
    Advance(0.2);
    EXPECT_EQ(tm->CurrentStateIndex, 1);
}

TEST_F(DTutorialManagerTest, TwoOrTransitionsTrueInOneFrameMoveOneState) {
    bool go = false;
    // Were the machine to move once for each true transition, it would reach the third state,
    // whose empty AND would then end the tutorial. The middle state never lets go, so the index
    // must stay at 1.
    DTutorialManager* tm = Run(
        {State(Option::OR, {Flag(&go), Flag(&go)}), State(Option::OR, {Flag(&no)}), State(Option::AND, {})});
    Begin(tm);
    go = true;
    Step();
    EXPECT_EQ(tm->CurrentStateIndex, 1);
    Advance(1.0);
    EXPECT_EQ(tm->CurrentStateIndex, 1);
}

TEST_F(DTutorialManagerTest, TheTutorialEndsOnceHoweverItEnds) {
    // The natural end, then Skip: the chosen booster fires once.
    DTutorialManager* tm = Run({State(Option::AND, {})});
    Begin(tm);
    Step();
    EXPECT_TRUE(tm->Ended());
    EXPECT_EQ(tm->CurrentState, nullptr);
    // Skipping after the natural end must change nothing; the five seconds that follow give a late
    // second firing time to show.
    tm->QuitTuorial();
    Advance(5.0);
    EXPECT_EQ(fired, 1);
}

TEST_F(DTutorialManagerTest, SkipWhileTheStartWaitsStopsItAndEndsOnce) {
    // Both states would be left at once if entered, so the empty notes prove that the skip
    // cancelled the pending start. Five seconds go well past the two-second wait.
    DTutorialManager* tm = Run({State(Option::AND, {}), State(Option::AND, {})}, 2.0f);
    Step();
    tm->QuitTuorial();
    Advance(5.0);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(tm->CurrentState, nullptr);
}

TEST_F(DTutorialManagerTest, AFinalStateRestsWithoutEndingTheTutorial) {
    DTutorialManager* tm = Run({State(Option::AND, {}), State(Option::AND, {}, true)});
    Begin(tm);
    Advance(2.0);
    EXPECT_EQ(notes, (std::vector<int>{0, 1}));
    // There is no current state after a final one, just as after the end, so Ended is what tells
    // the two apart. The booster stays unfired as well.
    EXPECT_EQ(tm->CurrentState, nullptr);
    EXPECT_FALSE(tm->Ended());
    EXPECT_EQ(fired, 0);
}

TEST_F(DTutorialManagerTest, ALostLevelFreezesTheMachine) {
    bool go = false;
    DTutorialManager* tm = Run({State(Option::OR, {Flag(&go)}), State(Option::AND, {})});
    Begin(tm);
    // Stop differs from QuitTuorial: the state is kept, the flag raised afterwards is ignored and
    // the tutorial does not count as ended.
    tm->Stop();
    go = true;
    Advance(2.0);
    EXPECT_EQ(notes, (std::vector<int>{0}));
    EXPECT_FALSE(tm->Ended());
}

// Card waits see the cards that leave the table from their state's entry on.
TEST_F(DTutorialManagerTest, CardWaitsTakeAllOrAnyOfTheirCards) {
    struct Case {
        Option mode;
        std::vector<int> left;
        bool expect;
    };
    // The wait is for cards 3 and 7. AND needs both in any order and ignores the extra 5; OR is
    // content with either, but not with 5 alone.
    const std::vector<Case> cases = {
        {Option::AND, {3}, false}, {Option::AND, {7, 5, 3}, true}, {Option::AND, {3, 7}, true},
        {Option::OR, {5}, false},  {Option::OR, {7}, true},        {Option::OR, {3}, true},
    };
    for (const Case& c : cases) {
        auto wait = std::make_shared<WaitCertainCardInPool>();
        wait->AndOr = c.mode;
        wait->CardIDs = {3, 7};
        // If this early 3 were counted, the OR case in which only 5 leaves would wrongly hold.
        table->OnPoolCardClick.Invoke(3);  // before the state: not seen
        wait->Init(table);
        for (int id : c.left)
            table->OnPoolCardClick.Invoke(id);
        EXPECT_EQ(wait->Check(), c.expect)
            << static_cast<int>(c.mode) << " " << ::testing::PrintToString(c.left);
        // Reset forgets the cards seen, so even a wait that was met has to start over.
        wait->Reset();
        EXPECT_FALSE(wait->Check());
    }
}

TEST_F(DTutorialManagerTest, ScriptsThatCannotRunAreRefusedWithTheirReason) {
    using nlohmann::json;
    struct Case {
        json doc;
        std::string why;
    };
    // In nlohmann's brace lists, pairs with string keys form an object and other lists an array,
    // so the additional braces around a state or an action wrap it in an array of one.
    const std::vector<Case> bad = {
        {json::object(), "no states"},
        {json{{"TutorialStates", json::array()}}, "no states"},
        {json{{"TutorialStates", {{{"TutorialActions", {{{"kind", "DanceAction"}}}}}}}},
         "unknown action kind"},
        {json{{"TutorialStates", {{{"TutorialTransitions", {{{"kind", "Never"}}}}}}}},
         "unknown transition kind"},
        {json{{"TutorialStates",
               {{{"TutorialActions", {{{"kind", "ToggleTimerAction"}, {"OnOff", "yes"}}}}}}}},
         "type"},
        {json{{"TutorialStates",
               {{{"TutorialActions", {{{"kind", "AddItemAction"}, {"ItemType", "Gold"}}}}}}}},
         "unknown item type"},
    };
    for (const Case& c : bad) {
        TutorialData data;
        std::string why;
        EXPECT_FALSE(TutorialScript::Parse(c.doc, data, &why)) << c.doc.dump();
        // The expected text needs to be only a part of the reason, so the parser may add details
        // around it.
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // A missing transition list makes a final state; an empty one does not.
    TutorialData data;
    // The first state has an empty transition list and the number 1 for AND; the second is an
    // empty object and so final. ShowLightning is not given and keeps its default of true.
    ASSERT_TRUE(TutorialScript::Parse(
        json{{"ShowWild", false},
             {"TutorialStates", {{{"AndOrOr", 1}, {"TutorialTransitions", json::array()}}, json::object()}}},
        data));
    EXPECT_FALSE(data.ShowWild);
    EXPECT_TRUE(data.ShowLightning);
    EXPECT_TRUE(data.TutorialStates[0]->hasTransitions);
    EXPECT_EQ(data.TutorialStates[0]->AndOrOr, Option::AND);
    EXPECT_FALSE(data.TutorialStates[1]->hasTransitions);
    // A name that climbs to a parent folder must not be used to find a script.
    EXPECT_FALSE(TutorialScript::IsSafeName("../Level1Tutorial"));
}

TEST_F(DTutorialManagerTest, AMissingScriptWarnsOnceAndTheLevelGoesOn) {
    auto* tm = table->gameObject()->AddComponent<DTutorialManager>();
    tm->TutorialData.name = "Level999Tutorial";
    tm->Init(table);
    tm->StartTutorial(0.0f);
    // No frame has run yet: a missing script ends the tutorial within StartTutorial, and the
    // chosen booster still fires once, as after any other end.
    EXPECT_TRUE(tm->Ended());
    EXPECT_EQ(log().CountOf("Tutorial script Level999Tutorial not used: missing"), 1);
    Advance(3.0);
    EXPECT_EQ(fired, 1);
}

TEST_F(DTutorialManagerTest, AStepNamingACardOffTheTableIsSkipped) {
    auto hole = std::make_shared<ToggleCardCardClick>();
    hole->toggle = true;
    hole->id = 99;
    // No manager runs this action, so its table reference has to be set by hand.
    hole->LevelmanagerRef = engine::Ref<LevelManager>(table);
    hole->Execute();
    EXPECT_EQ(log().CountOf("Tutorial: card 99 is not on the table"), 1);
    // The button itself must exist before its object is asked whether it is active; the skipped
    // step leaves it switched off.
    ASSERT_TRUE(table->LvlUIManager->DarkMaskedClick);
    EXPECT_FALSE(table->LvlUIManager->DarkMaskedClick->gameObject()->activeSelf());
}

// One tap hole plays its card once, however often it is tapped.
TEST_F(DTutorialManagerTest, ATapHolePlaysItsCardOnce) {
    auto hole = std::make_shared<ToggleCardCardClick>();
    hole->toggle = true;
    hole->id = 0;
    hole->LevelmanagerRef = engine::Ref<LevelManager>(table);
    int taken = 0;
    table->OnPoolCardClick.Add(table, [&](int) { ++taken; });
    hole->Execute();
    engine::Button* click = table->LvlUIManager->DarkMaskedClick.get();
    ASSERT_NE(click, nullptr);
    click->onClick.Invoke();
    Advance(1.0);
    // The second tap comes a full second after the first, so it meets the state the first one
    // left, and the card must not leave the table again.
    click->onClick.Invoke();
    Advance(1.0);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(table->getPoolCard(0)->CardPosition, CardPositionInLevel::STACK);
}

}  // namespace

namespace {

// The authored defaults: one unit given, a count of two shown.
TEST_F(DTutorialManagerTest, StepsReadTheirDefaultsWhereTheScriptIsSilent) {
    using nlohmann::json;
    TutorialData data;
    ASSERT_TRUE(TutorialScript::Parse(json{{"TutorialStates",
                                            {{{"TutorialActions",
                                               {{{"kind", "AddItemAction"}, {"ItemType", "WildCard"}},
                                                {{"kind", "ShowGivePropsPanelAction"}}}},
                                              {"TutorialTransitions", json::array()}}}}},
                                      data));
    const auto& actions = data.TutorialStates[0]->TutorialActions;
    // The cast gives null for another type, so the asserts below also prove that the actions keep
    // their order from the script.
    auto* give = dynamic_cast<AddItemAction*>(actions[0].get());
    auto* panel = dynamic_cast<ShowGivePropsPanelAction*>(actions[1].get());
    ASSERT_NE(give, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(give->amount, 1);
    EXPECT_EQ(give->ItemType, ItemType::WildCard);
    EXPECT_EQ(panel->count, 2);
    // The script names no item for the panel, so WildCard here is a default, while for the add
    // action it was given.
    EXPECT_EQ(panel->item, ItemType::WildCard);
}

// The first level's closing step hides the banner only for the test group that asks for it.
TEST_F(DTutorialManagerTest, TheFirstLevelsBannerStaysUpForOtherTestGroups) {
    LevelUIManager* ui = table->LvlUIManager.get();
    auto hide = std::make_shared<Level1HideTextAction>();
    hide->LevelmanagerRef = engine::Ref<LevelManager>(table);
    // The banner is shown afresh in each round and given a second to settle, as is the hide.
    // Groups 2 and 3 leave it visible; 1 hides it.
    for (int group : {2, 3, 1}) {
        ui->ShowTutorialText("Hello", {0.0f, 0.0f, 0.0f});
        Advance(1.0);
        status->level1RemoveBox = group;
        hide->Execute();
        Advance(1.0);
        EXPECT_EQ(ui->tutorialBanner->uiElement->IsVisible(), group != 1) << group;
    }
}

}  // namespace
