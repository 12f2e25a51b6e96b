/*
 * Checks the manager's record keeping: which kinds may be drawn, how a draw fills a slot, and when
 * an unfinished task is retired. Tokens and templates decide the pools, a draw takes a kind from
 * its slot's pool and spends one token, and the ticker later compares deadline and progress. The
 * tests set tokens and the clock by hand and call the draw directly, so each rule shows without
 * playing. Fixtures install known templates first, as pools and draws depend on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "TaskFixture.h"
#include "engine/util/Random.h"

namespace {

using K = DailyTaskEventType;
using S = GeneralDailyTaskType;

class RecordsTest : public TaskTest {
  protected:
    void SetUp() override {
        TaskTest::SetUp();
        Boot();
        UseBases(AllBases());
    }
};

TEST_F(RecordsTest, PoolsHoldTheSlotsKindsInOrderWhileTheyHaveTokens) {
    DailyTaskManager& m = Manager();
    m.RePopularList();
    EXPECT_EQ(m._typeAList, (std::vector<K>{K::ClearCard, K::PlayGame, K::PlayGameInCurrentIsland, K::WinCoin,
                                            K::ClearSpecificNumber}));
    EXPECT_EQ(m._typeBList, (std::vector<K>{K::WinGameInCurrentIsland, K::CollectStar}));
    EXPECT_EQ(m._typeCList, (std::vector<K>{K::UseWild, K::UseLightning}));

    // Zero, a missing entry and a negative number all keep a kind out of its pool. The edits show
    // in the pools once RePopularList has rebuilt them.
    m.DataNeedToSave.TokenDict[K::PlayGame] = 0;
    m.DataNeedToSave.TokenDict.erase(K::CollectStar);
    m.DataNeedToSave.TokenDict[K::UseWild] = -3;
    m.RePopularList();
    EXPECT_EQ(m._typeAList,
              (std::vector<K>{K::ClearCard, K::PlayGameInCurrentIsland, K::WinCoin, K::ClearSpecificNumber}));
    EXPECT_EQ(m._typeBList, (std::vector<K>{K::WinGameInCurrentIsland}));
    EXPECT_EQ(m._typeCList, (std::vector<K>{K::UseLightning}));

    // The new day gives every drawable kind 100 tokens; the suit kind gets its token but no pool.
    m.RefreshAllToken();
    for (K k : {K::ClearCard, K::PlayGame, K::PlayGameInCurrentIsland, K::WinCoin, K::ClearSpecificNumber,
                K::ClearSpecificSuit, K::WinGameInCurrentIsland, K::CollectStar, K::UseWild, K::UseLightning})
        EXPECT_EQ(m.DataNeedToSave.TokenDict[k], 100) << static_cast<int>(k);
    // Asked with count, because indexing the map would insert the very key that must be absent.
    EXPECT_EQ(m.DataNeedToSave.TokenDict.count(K::UseSunning), 0u);
    // RefreshAllToken rebuilds the pools itself; no RePopularList call stands in between.
    EXPECT_EQ(m._typeAList.size(), 5u);
    EXPECT_EQ(m._typeBList.size(), 2u);
    EXPECT_EQ(m._typeCList.size(), 2u);
}

TEST_F(RecordsTest, ADrawSpendsATokenAndAnEmptyPoolLeavesTheSlotAsItWas) {
    DailyTaskManager& m = Manager();
    OnlyKind(K::WinCoin);
    m.SetNewTask(S::EasyTask);
    EXPECT_TRUE(m.DataNeedToSave.TypeATaskData.Active);
    EXPECT_EQ(m.DataNeedToSave.TypeATaskData.TaskEventType, K::WinCoin);
    // OnlyKind leaves this kind 100 tokens, and the draw takes one.
    EXPECT_EQ(m.DataNeedToSave.TokenDict[K::WinCoin], 99);

    m.DataNeedToSave.TokenDict[K::WinCoin] = 0;
    ActiveDailyTaskData& a = m.DataNeedToSave.TypeATaskData;
    a.Active = false;
    a.CurrentNumber = 3;
    // The pool is not rebuilt by the test after the token was removed; the draw has to heed the
    // change itself. Inactive state and the count of 3 serve as marks that a rewrite would wipe
    // out.
    m.SetNewTask(S::EasyTask);
    EXPECT_FALSE(a.Active);
    EXPECT_EQ(a.CurrentNumber, 3);
    EXPECT_EQ(a.TaskEventType, K::WinCoin);
}

TEST_F(RecordsTest, SlotCTakesNoBoosterKindTwiceInTenMinutes) {
    DailyTaskManager& m = Manager();
    ActiveDailyTaskData& c = m.DataNeedToSave.TypeCTaskData;
    m.SetNewTask(S::PayingTask);
    const K first = c.TaskEventType;
    // The clock has not moved, so the first kind is barred and the other is the only one left to
    // draw.
    m.SetNewTask(S::PayingTask);
    const K second = c.TaskEventType;
    EXPECT_NE(first, second);
    EXPECT_EQ(std::set<K>({first, second}), (std::set<K>{K::UseWild, K::UseLightning}));
    // Both drawn within ten minutes: nothing to draw, the record stays.
    c.CurrentNumber = 1;
    // At exactly ten minutes both kinds are still barred; one second more brings them back.
    engine::Clock::Advance(engine::TimeSpan::FromMinutes(10));
    m.SetNewTask(S::PayingTask);
    EXPECT_EQ(c.TaskEventType, second);
    EXPECT_EQ(c.CurrentNumber, 1);
    // Strictly more than ten minutes after the draw the kind is back.
    engine::Clock::Advance(1.0);
    m.RePopularList();
    EXPECT_EQ(m._typeCList.size(), 2u);
    EXPECT_EQ(Status().WildTaskTime, Status().LightningTaskTime);  // drawn at the same moment here

    // The rule is slot C's only: slot A draws the same kind again at once.
    OnlyKind(K::ClearCard);
    // Two draws in a row with no time between them take the tokens from 100 to 98.
    m.SetNewTask(S::EasyTask);
    m.SetNewTask(S::EasyTask);
    EXPECT_EQ(m.DataNeedToSave.TypeATaskData.TaskEventType, K::ClearCard);
    EXPECT_EQ(m.DataNeedToSave.TokenDict[K::ClearCard], 98);
}

TEST_F(RecordsTest, ATaskIsFilledFromItsTemplate) {
    struct Case {
        int from, to, target;
        float hours;
        int multiplier, wantTarget, wantHours;
    };
    // Equal ends of the range fix the multiplier, which scales both target and hours: a target of
    // 5 at 1.5 hours with multiplier 2 becomes 10 in 3 hours, and 24 hours with multiplier 3
    // become 72.
    const Case cases[] = {
        {2, 2, 5, 1.5f, 2, 10, 3},
        {2, 2, 7, 0.4f, 2, 14, 0},  // 0.8 h truncated to whole hours
        {3, 3, 1, 24.0f, 3, 3, 72},
    };
    DailyTaskManager& m = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        ActiveDailyTaskData task;
        // The record starts out used, with two old rewards, so a field left untouched or a reward
        // list added to instead of replaced shows up below.
        task.CurrentNumber = 9;
        task.DisplayingNumber = 9;
        task.ExtraData1 = 4;
        task.Rewards = {SingleItem(ItemType::Hammer, 1), SingleItem(ItemType::Hammer, 2)};
        const DailyTaskBase base =
            Base(K::CollectStar, S::HarderTask, c.target, c.hours,
                 {SingleItem(ItemType::Coin, 40), SingleItem(ItemType::WildCard, 1)}, c.from, c.to);
        m.SetActiveData(task, base);
        EXPECT_EQ(task.multiplier, c.multiplier);
        EXPECT_EQ(task.TargetToMeet, c.wantTarget);
        // An exact comparison, which relies on the clock standing still between the fill and this
        // line.
        EXPECT_EQ(task.TargetTime, engine::Clock::Now().AddHours(c.wantHours));
        EXPECT_EQ(task.CurrentNumber, 0);
        EXPECT_EQ(task.DisplayingNumber, 0);
        EXPECT_EQ(task.ExtraData1, 0);
        EXPECT_EQ(task.TaskEventType, K::CollectStar);
        EXPECT_EQ(task.GeneralTaskType, S::HarderTask);
        ASSERT_EQ(task.Rewards.size(), 2u);
        EXPECT_EQ(task.Rewards[0].ItemType, ItemType::Coin);
        EXPECT_EQ(task.Rewards[0].Count, 40);
        EXPECT_EQ(task.Rewards[1].ItemType, ItemType::WildCard);
    }
}

TEST_F(RecordsTest, TheMultiplierIsDrawnFromBothEndsOfItsRange) {
    std::set<int> seen;
    ActiveDailyTaskData task;
    // With 200 draws from three values, missing one of them by chance is practically impossible.
    for (int i = 0; i < 200; ++i) {
        Manager().SetActiveData(task, Base(K::ClearCard, S::EasyTask, 10, 2.0f, {}, 1, 3));
        seen.insert(task.multiplier);
        EXPECT_EQ(task.TargetToMeet, 10 * task.multiplier);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(RecordsTest, RankTasksAskForAcesJacksOrQueensAndSuitTasksNeverForSpades) {
    std::set<int> ranks, suits;
    ActiveDailyTaskData task;
    for (int i = 0; i < 300; ++i) {
        Manager().SetActiveData(task, Base(K::ClearSpecificNumber, S::EasyTask));
        ranks.insert(task.ExtraData1);
        Manager().SetActiveData(task, Base(K::ClearSpecificSuit, S::EasyTask));
        suits.insert(task.ExtraData1);
    }
    // The parameter is the rank: 0 for the ace, 10 for the jack, 11 for the queen, the same
    // numbers that the clearing events carry.
    EXPECT_EQ(ranks, (std::set<int>{0, 10, 11}));
    EXPECT_EQ(suits, (std::set<int>{0, 1, 2}));
}

TEST_F(RecordsTest, ASlotWritesItsOwnRewardsAndALevelCostEntryIsPricedAtTheDraw) {
    // A count of 0 with multipleCost set marks a reward whose amount is worked out at the draw, as
    // that many times the highest level cost.
    SingleItem levelCost(ItemType::Coin, 0);
    levelCost.multipleCost = 2;
    UseBases({Base(K::WinCoin, S::EasyTask, 5, 4.0f, {levelCost})});
    OnlyKind(K::WinCoin);
    DailyTaskManager& m = Manager();
    m.SetNewTask(S::EasyTask);
    const int cost = Persistent().MaxLevelCost();
    ASSERT_EQ(m.DataNeedToSave.TypeATaskData.Rewards.size(), 1u);
    EXPECT_EQ(m.DataNeedToSave.TypeATaskData.Rewards[0].Count, 2 * cost);
    // Changing the slot's reward must leave the template at 0; a shared list would spoil the price
    // of later draws.
    m.DataNeedToSave.TypeATaskData.Rewards[0].Count = 7;
    EXPECT_EQ(m.DailyTaskBases[0].Rewards[0].Count, 0);
}

// The manager alone, so the warnings of its templates are its first.
class BareManagerTest : public TaskTest {};

TEST_F(BareManagerTest, AKindWithoutItsSlotsTemplateStaysOutOfThePoolWithOneWarning) {
    engine::GameObject::Create("PlayerStatusData")->AddComponent<PlayerStatusData>();
    auto* m = engine::GameObject::Create("DailyTaskManager")->AddComponent<DailyTaskManager>();
    std::vector<DailyTaskBase> bases = AllBases();
    // Removing an entry moves the later ones up by one, so the index 5 below counts in the
    // shortened list. Swapping the two steps would change a different template.
    bases.erase(bases.begin() + 1);          // PlayGame: none
    bases[5].GeneralTaskType = S::EasyTask;  // CollectStar: names slot A
    m->DailyTaskBases = bases;
    // Rebuilt twice on purpose: each faulty template must be logged once, not at every rebuild.
    m->RePopularList();
    m->RePopularList();
    EXPECT_EQ(m->_typeAList,
              (std::vector<K>{K::ClearCard, K::PlayGameInCurrentIsland, K::WinCoin, K::ClearSpecificNumber}));
    EXPECT_EQ(m->_typeBList, (std::vector<K>{K::WinGameInCurrentIsland}));
    EXPECT_EQ(log().CountOf("No daily task template for kind 1"), 1u);
    EXPECT_EQ(log().CountOf("names another slot: kind 7"), 1u);
    // The only kind with tokens is the one without a template, so the draw finds nothing and the
    // slot stays inactive.
    for (auto& [k, tokens] : m->DataNeedToSave.TokenDict)
        tokens = k == K::PlayGame ? 100 : 0;
    m->SetNewTask(S::EasyTask);
    EXPECT_FALSE(m->DataNeedToSave.TypeATaskData.Active);
}

TEST_F(RecordsTest, TheTickerRetiresLateTasksThatMissedTheirTarget) {
    // Multiplier 2 gives slot A 0.8 hours, cut to 0, slot B 3 hours, and slot C again 0 hours with
    // a target of 2.
    UseBases({Base(K::ClearCard, S::EasyTask, 7, 0.4f, {}, 2, 2),
              Base(K::CollectStar, S::HarderTask, 5, 1.5f, {}, 2, 2),
              Base(K::UseWild, S::PayingTask, 1, 0.4f, {}, 2, 2)});
    DailyTaskManager& m = Manager();
    ::DataNeedToSave& d = m.DataNeedToSave;
    OnlyKind(K::ClearCard);
    m.SetNewTask(S::EasyTask);
    // OnlyKind took the tokens of the other kinds, so slots B and C need some of their own before
    // their draws.
    d.TokenDict[K::CollectStar] = 5;
    d.TokenDict[K::UseWild] = 5;
    m.SetNewTask(S::HarderTask);
    m.SetNewTask(S::PayingTask);
    d.TypeCTaskData.CurrentNumber = 2;  // reached
    // Cleared after the draws, so a true value later on can only come from the ticker.
    for (ActiveDailyTaskData* t : {&d.TypeATaskData, &d.TypeBTaskData, &d.TypeCTaskData})
        t->NeedChange = false;
    Step();
    // A deadline of now: the first check retires A; C reached its target and stays.
    EXPECT_FALSE(d.TypeATaskData.Active);
    EXPECT_TRUE(d.TypeATaskData.NeedChange);
    EXPECT_TRUE(d.TypeCTaskData.Active);
    EXPECT_FALSE(d.TypeCTaskData.NeedChange);
    // B runs three hours.
    engine::Clock::Advance(engine::TimeSpan::FromHours(3) - engine::TimeSpan::FromSeconds(2));
    // Gives the ticker time for a check. The clock was set two seconds short of B's three hours,
    // so B is still in time even if these 1.5 seconds count.
    Advance(1.5);
    EXPECT_TRUE(d.TypeBTaskData.Active);
    engine::Clock::Advance(2.0);
    Advance(1.5);
    EXPECT_FALSE(d.TypeBTaskData.Active);
    EXPECT_TRUE(d.TypeBTaskData.NeedChange);
    // However late it gets, a task that reached its target stays for the player to collect.
    engine::Clock::Advance(engine::TimeSpan::FromDays(5));
    Advance(1.5);
    EXPECT_TRUE(d.TypeCTaskData.Active);
}

TEST_F(RecordsTest, ASecondManagerIsRefused) {
    DailyTaskManager* first = DailyTaskManager::Instance;
    engine::GameObject::Create("Another")->AddComponent<DailyTaskManager>();
    // The refusal is logged while the component is being added; the object itself is gone after
    // the next step, and the first manager keeps the instance.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Duplicate DailyTaskManager"));
    Step();
    EXPECT_EQ(DailyTaskManager::Instance, first);
    EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
}

}  // namespace
