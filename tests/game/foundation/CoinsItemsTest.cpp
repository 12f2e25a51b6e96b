/*
 * Pins down the rules of the player's coins, items and jackpot multipliers on a booted game. Coin
 * changes go through PlayerMoneyManager, which updates the balance in the player status, tells
 * listeners, animates a label and sometimes saves; item changes go through InventoryManager, which
 * hands coins on to the money side. The fixture can look for the status file and delete it, which
 * makes a save visible as the file's return. Several tables run their rows on one shared balance
 * or count, so the order of rows matters there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include <algorithm>

#include "BootFixture.h"
#include "engine/util/Random.h"

namespace {

class CoinsTest : public BootTest {
  protected:
    void SetUp() override {
        BootTest::SetUp();
        Boot();
        Step();  // the coin bar's first frame
    }
    // Shows a save only if ForgetStatusFile ran beforehand; otherwise an older file would count.
    bool StatusFileWritten() { return engine::Files::FileExists(SavePath("PlayerStatus.data")); }
    void ForgetStatusFile() { engine::Files::Delete(SavePath("PlayerStatus.data")); }
};

TEST_F(CoinsTest, PayAtTheBalanceSucceedsAndOneShortFails) {
    Money().ChangeMoney(500.0f, true);
    int success = 0;
    int failure = 0;
    float seenInSuccess = -1.0f;
    // One coin more than the 500 available: the failure callback runs and the balance stays whole.
    Money().Pay(
        501, [&] { ++success; }, [&] { ++failure; });
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(Status().CurrentMoney, 500.0f);
    Money().Pay(
        500,
        [&] {
            ++success;
            // The price is already taken when the success callback runs, so the callback sees 0,
            // not 500.
            seenInSuccess = Status().CurrentMoney;
        },
        [&] { ++failure; });
    EXPECT_EQ(success, 1);
    EXPECT_EQ(seenInSuccess, 0.0f);
    // A price of 0 on an empty balance, with both callbacks null, must pass without a change or a
    // crash.
    Money().Pay(0, nullptr, nullptr);
    EXPECT_EQ(Status().CurrentMoney, 0.0f);
}

TEST_F(CoinsTest, SubCoinChangesAreDroppedButStillAnnounced) {
    Money().ChangeMoney(100.0f, true);
    std::vector<float> seen;
    Money().OnMoneyChange.Add([&](float v) { seen.push_back(v); });
    Money().AddMoney(0.5f);
    EXPECT_EQ(Status().CurrentMoney, 100.0f);
    // Listeners hear the requested total of 100.5 although the stored balance remains 100.
    EXPECT_EQ(seen, (std::vector<float>{100.5f}));
}

TEST_F(CoinsTest, OnlyLargeAnimatedChangesSaveAtOnce) {
    struct Case {
        float amount;
        bool saved;
    };
    // The limit lies between 10,000 and 20,000 and ignores the sign. The first two rows add
    // 30,000, which gives the last one something to take away.
    for (const Case c : {Case{10000.0f, false}, Case{20000.0f, true}, Case{-20000.0f, true}}) {
        SCOPED_TRACE(c.amount);
        ForgetStatusFile();
        const float before = Status().CurrentMoney;
        Money().AddMoney(c.amount);
        EXPECT_EQ(Status().CurrentMoney, before + c.amount);
        EXPECT_EQ(StatusFileWritten(), c.saved);
    }
    ForgetStatusFile();
    // With true as second argument even a change this small is written immediately.
    Money().ChangeMoney(7.0f, true);
    EXPECT_TRUE(StatusFileWritten());
}

TEST_F(CoinsTest, TwoQuickAdditionsAddUpAndTheLabelEndsOnTheSum) {
    Money().ChangeMoney(1000.0f, true);
    Money().AddMoney(100.0f);
    // Lets the label start moving, so the second addition arrives while the first is still being
    // counted up. The sum must build on the stored balance, not on the number shown.
    Step();
    Money().AddMoney(100.0f);
    EXPECT_EQ(Status().CurrentMoney, 1200.0f);
    // Half a second beyond the counting time, so the label has come to rest.
    Advance(Money().ChangeTotalTime + 0.5);
    EXPECT_EQ(Money().LabelText(), "1,200");
}

TEST_F(CoinsTest, ParticleBurstsAreHeldApart) {
    Money().PlayParticle();
    EXPECT_FLOAT_EQ(Money().particleInterval, 0.2f);
    Step();
    const float left = Money().particleInterval;
    Money().PlayParticle();
    // A call during the hold neither bursts nor restarts the interval, so the remaining time is
    // unchanged.
    EXPECT_EQ(Money().particleInterval, left);
    // Longer than the 0.2 s hold, after which the next burst is free again.
    Advance(0.25);
    EXPECT_LE(Money().particleInterval, 0.0f);
}

TEST_F(CoinsTest, NumbersAreShownWithGroupSeparators) {
    struct Case {
        float amount;
        const char* shown;
    };
    // 999.5 rounds up and gains a separator, and -0.4 rounds to 0 without keeping its minus sign.
    // The two rows near 1e19 lie beyond the signed 64-bit limit of about 9.22e18, so formatting
    // through such an integer would fail on them.
    const Case cases[] = {
        {0.0f, "0"},
        {999.4f, "999"},
        {999.5f, "1,000"},
        {-0.4f, "0"},
        {1234567.0f, "1,234,567"},
        {-1500.0f, "-1,500"},
        // Past the 64-bit range every digit of the float is still shown.
        {1e19f, "9,999,999,980,506,447,872"},
        {-9.3e18f, "-9,300,000,300,729,368,576"},
        {std::numeric_limits<float>::max(), "340,282,346,638,528,859,811,704,183,484,516,925,440"},
        {std::numeric_limits<float>::infinity(), "\u221e"},
        {-std::numeric_limits<float>::infinity(), "-\u221e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerMoneyManager::FormatN0(c.amount), c.shown) << c.amount;
}

TEST_F(CoinsTest, ChangeItemRules) {
    Status().Inventory[ItemType::Axe] = 2;
    int changed = 0;
    Inventory().DataChanged.Add([&](ItemType) { ++changed; });
    struct Case {
        ItemType type;
        int amount;
        bool ok;
        int count;
    };
    // Rows work on one count of axes: a change of 0 is refused, -3 is refused because just 2 are
    // there, -2 empties the stock, and +5 fills it again.
    const Case cases[] = {
        {ItemType::Axe, 0, false, 2},
        {ItemType::Axe, -3, false, 2},
        {ItemType::Axe, -2, true, 0},
        {ItemType::Axe, 5, true, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Inventory().ChangeItem(c.type, c.amount), c.ok) << c.amount;
        EXPECT_EQ(Inventory().GetItemCount(ItemType::Axe), c.count) << c.amount;
    }
    // Two of the four rows succeeded, and refused changes are not announced.
    EXPECT_EQ(changed, 2);
    // Coins go to the coin manager and raise no item change.
    const float before = Status().CurrentMoney;
    EXPECT_TRUE(Inventory().ChangeItem(ItemType::Coin, 300));
    EXPECT_EQ(Status().CurrentMoney, before + 300.0f);
    EXPECT_EQ(changed, 2);
    // A kind without an entry.
    Status().Inventory.erase(ItemType::Photoscope);
    EXPECT_FALSE(Inventory().ChangeItem(ItemType::Photoscope, 1));
    EXPECT_TRUE(log().Contains("Photoscope does not exist"));
    // -1 means that no entry exists, which differs from an owned count of 0. The refused change
    // above did not create the entry.
    EXPECT_EQ(Inventory().GetItemCount(ItemType::Photoscope), -1);
    EXPECT_TRUE(log().Contains("No such item Photoscope"));
    // Switched off, every change is refused, coins included.
    Inventory().CanUseItem = false;
    EXPECT_FALSE(Inventory().ChangeItem(ItemType::Axe, 1));
    EXPECT_FALSE(Inventory().ChangeItem(ItemType::Coin, 1));
}

TEST_F(CoinsTest, EitherInUseSwitchCountsAsABoosterUse) {
    int announced = 0;
    Inventory().OnItemInUse.Add([&](ItemType t) { announced += t == ItemType::Hammer; });
    const int uses = Status().UseBoosterCount;
    Inventory().ToggleItemInUse(ItemType::Hammer, true);
    EXPECT_TRUE(Inventory().IsItemInUse(ItemType::Hammer));
    Inventory().ToggleItemInUse(ItemType::Hammer, false);
    EXPECT_FALSE(Inventory().IsItemInUse(ItemType::Hammer));
    // Switching on and off gives one announcement but two booster uses, as the next line shows.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Status().UseBoosterCount, uses + 2);
    Status().InUseInventory.erase(ItemType::Undo);
    // A missing entry counts as not in use.
    EXPECT_FALSE(Inventory().IsItemInUse(ItemType::Undo));
    EXPECT_NE(Inventory().GetItem(ItemType::Axe), nullptr);
    EXPECT_EQ(Inventory().GetItem(ItemType::None), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "None item not found"));
    const SingleItem empty;
    // The default type is Axe rather than None, so an unset SingleItem reads as zero axes and has
    // to be judged by its count.
    EXPECT_EQ(empty.ItemType, ItemType::Axe);
    EXPECT_EQ(empty.Count, 0);
    EXPECT_EQ(empty.multipleCost, 0);
}

TEST_F(CoinsTest, JackpotBagGivesTheFixedStartThenDrawsAndRefills) {
    // The starting bag is drawn in a fixed order, 10 and then 5.
    Status().JACKPOT_Multiples = PlayerStatusData::StartingJackpotBag();
    EXPECT_EQ(Status().MULTIPLE_JACKPOT(), 10);
    EXPECT_EQ(Status().MULTIPLE_JACKPOT(), 5);
    Status().JACKPOT_Multiples = PlayerStatusData::RefillJackpotBag();
    int low = 0;
    int mid = 0;
    int high = 0;
    // The order of the draws is random, so the test counts them by range. Eight draws use up the
    // refill bag and must split into 5, 2 and 1.
    for (int i = 0; i < 8; ++i) {
        const int v = Status().MULTIPLE_JACKPOT();
        low += v >= 2 && v <= 3;
        mid += v >= 4 && v <= 5;
        high += v >= 6 && v <= 10;
    }
    EXPECT_EQ(low, 5);
    EXPECT_EQ(mid, 2);
    EXPECT_EQ(high, 1);
    // The eighth draw emptied the bag, and it was refilled at once instead of being left empty for
    // the next call.
    EXPECT_EQ(Status().JACKPOT_Multiples, PlayerStatusData::RefillJackpotBag());
}

TEST_F(CoinsTest, EachDrawnMultiplierMapsToItsWholeRange) {
    struct Case {
        int drawn;
        std::set<int> values;
    };
    // 1, 2 and 3 stand for ranges from which a value is picked; 4 comes back as itself.
    const Case cases[] = {{1, {2, 3}}, {2, {4, 5}}, {3, {6, 7, 8, 9, 10}}, {4, {4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        std::set<int> seen;
        // Refilling the bag with one entry before each draw fixes the source of the value. With
        // five values at most in a range, 300 draws make it practically impossible to miss one.
        for (int i = 0; i < 300; ++i) {
            Status().JACKPOT_Multiples = {c.drawn};
            seen.insert(Status().MULTIPLE_JACKPOT());
        }
        EXPECT_EQ(seen, c.values);
    }
}

TEST_F(CoinsTest, MercyLimitGrowsEveryTwentyLevels) {
    // The limits fit one plus the whole twenties of the level: 59 holds two of them and gives 3,
    // 60 holds three and gives 4, and 0 gives 1.
    for (auto [level, limit] : {std::pair{59, 3}, std::pair{60, 4}, std::pair{0, 1}}) {
        Status().CurrentFinishedLevelIndex = level;
        Status().UpdateMercyLimit();
        EXPECT_EQ(Status().TotalTimesForMercyGift, limit) << level;
    }
}

TEST_F(CoinsTest, TheSignInCountdownHoldsANewPlayerBack) {
    // The 600 s have lost one frame of 1/64 s, the one that SetUp ran.
    EXPECT_FLOAT_EQ(Status().SignTimeCount, 600.0f - 1.0f / 64.0f);
    Advance(1.0);
    EXPECT_LT(Status().SignTimeCount, 599.0f);
}

}  // namespace
