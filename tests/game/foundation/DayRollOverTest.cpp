/*
 * Checks what TimeRecorder::UpdateTokens does when the calendar day changes: streak, comeback
 * reward, refilled tokens, sales, flags and daily tasks. LaterBy sets the clock relative to the
 * stored day of the last roll-over, UpdateTokens compares the two dates, applies the change and
 * stores the new day. Boot must come first, because it creates the record and runs its first
 * roll-over. As the stored day moves on with a roll-over, consecutive table rows add up their
 * days, and tests reset the fields they check between rows.
 */
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "engine/util/Clock.h"

namespace {

class RollOverTest : public BootTest {
  protected:
    // The recorder is part of the player status, so this needs a booted game.
    TimeRecorder& Recorder() { return Status().Recorder; }
    // The clock moved on by whole days from the day of the last roll-over.
    void LaterBy(int days) { engine::Clock::SetFixed(Recorder().LastDailyLogin.AddDays(days).AddHours(9)); }
};

TEST_F(RollOverTest, DaysPassedDecideTheStreakTheComebackAndTheTokens) {
    struct Case {
        int days;
        bool finishedFirstLevel;
        int dayInRow;
        int comeback;
    };
    // Columns are the days passed, whether the first level is finished, and the expected streak
    // and comeback. Starting from a streak of 3 and a comeback of 9, three days reset both, and
    // six days set the comeback to 6, but only for a player past the first level.
    const Case cases[] = {
        {1, true, 4, 9},  // next day: streak grows, comeback unchanged
        {3, true, 1, 0},
        {6, true, 1, 6},
        {6, false, 1, 0},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Status().DayInRow = 3;
        Status().FinishedFirstLevel = c.finishedFirstLevel;
        Status().FirstSignIn = false;
        Status().CurrentDay = 10;
        // Start values are picked so that a change shows: 9 is neither 0 nor a number of days used
        // here.
        Recorder().currentCompBackRewardToken = 9;
        Recorder().DailySignInToken = 0;
        Recorder().LotteryBoxToken = 0;
        Recorder().AddCardInSamePriceToken = 6;
        Recorder().DiscountWildToken = 2;
        Recorder().SalesDatas[3].TokenCount = 0;  // ItemPackageSale
        LaterBy(c.days);
        Recorder().UpdateTokens();
        EXPECT_EQ(Status().DayInRow, c.dayInRow);
        EXPECT_EQ(Recorder().currentCompBackRewardToken, c.comeback);
        // Sign-in tokens grow by the days missed, not by one per roll-over; the day counter below
        // does the same.
        EXPECT_EQ(Recorder().DailySignInToken, c.days);
        EXPECT_EQ(Status().CurrentDay, 10 + c.days);
        EXPECT_EQ(Recorder().LotteryBoxToken, 1);
        // A spent lottery token returns to 1, while 6 stays as it is here and the wild discount
        // goes from 2 to 3.
        EXPECT_EQ(Recorder().AddCardInSamePriceToken, 6);
        EXPECT_EQ(Recorder().DiscountWildToken, 3);
        EXPECT_EQ(Recorder().SalesDatas[3].TokenCount, 2);
        EXPECT_EQ(Recorder().SalesDatas[0].TokenCount, 1);
        EXPECT_TRUE(Status().FirstSignIn);
        // The stored login is a bare date, so the hour of play does not affect the next
        // comparison. FirstLoginGameTime keeps the full 9 o'clock time.
        EXPECT_EQ(Recorder().LastDailyLogin, engine::Clock::Now().Date());
        EXPECT_EQ(Status().FirstLoginGameTime, engine::Clock::Now());
    }
}

TEST_F(RollOverTest, TheStreakAndTheComebackTurnAtTwoAndFiveDays) {
    struct Case {
        int days;
        int dayInRow;
        int comeback;
    };
    // Rows sit on both sides of the limits. The streak survives a gap of one day and restarts at
    // two; the comeback is kept at one day, cleared from two to four, and set to the number of
    // days from five.
    const Case cases[] = {{1, 4, 9}, {2, 1, 0}, {4, 1, 0}, {5, 1, 5}};
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Status().DayInRow = 3;
        Status().FinishedFirstLevel = true;
        Recorder().currentCompBackRewardToken = 9;
        LaterBy(c.days);
        Recorder().UpdateTokens();
        EXPECT_EQ(Status().DayInRow, c.dayInRow);
        EXPECT_EQ(Recorder().currentCompBackRewardToken, c.comeback);
    }
}

TEST_F(RollOverTest, TokensAndFlagsOfTheNewDay) {
    struct Token {
        const char* name;
        // A pointer to member lets one loop cover several counters of the record.
        int TimeRecorder::*field;
        int before, after;
    };
    // Tokens are topped up to a floor, 6 for the gift and 3 for the share coins. A player who
    // already holds more keeps the surplus: 7 stays 7.
    const Token tokens[] = {
        {"no-video gift, spent", &TimeRecorder::NoVideoGiftToken, 0, 6},
        {"no-video gift at 5", &TimeRecorder::NoVideoGiftToken, 5, 6},
        {"no-video gift at 7", &TimeRecorder::NoVideoGiftToken, 7, 7},
        {"share coins, spent", &TimeRecorder::whatsAppCoinToken, 0, 3},
        {"share coins at 2", &TimeRecorder::whatsAppCoinToken, 2, 3},
        {"share coins at 4", &TimeRecorder::whatsAppCoinToken, 4, 4},
    };
    Boot();
    for (const Token& t : tokens) {
        SCOPED_TRACE(t.name);
        Recorder().*t.field = t.before;
        LaterBy(1);
        Recorder().UpdateTokens();
        EXPECT_EQ(Recorder().*t.field, t.after);
    }
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished);
        Status().MasterFullScreenAd = 0;
        Status().hasATask = Status().hasBTask = Status().hasCTask = false;
        // Starts as the opposite of what is expected, so the check proves that the roll-over wrote
        // it.
        Status().canShowInbox = !finished;
        Status().FinishedFirstLevel = finished;
        LaterBy(1);
        Recorder().UpdateTokens();
        EXPECT_EQ(Status().MasterFullScreenAd, 3);
        EXPECT_TRUE(Status().hasATask);
        EXPECT_TRUE(Status().hasBTask);
        EXPECT_TRUE(Status().hasCTask);
        EXPECT_EQ(Status().canShowInbox, finished);
    }
}

TEST_F(RollOverTest, AClockSetBackWaitsUntilTheStoredDayHasPassed) {
    Boot();
    LaterBy(1);
    Recorder().UpdateTokens();
    const engine::DateTime stored = Recorder().LastDailyLogin;
    const int dayInRow = Status().DayInRow;
    const int signIn = Recorder().DailySignInToken;
    // Cleared because a roll-over sets it, which would give away an unwanted one in the loop.
    Status().FirstSignIn = false;
    for (int back : {3, 1, 0}) {
        SCOPED_TRACE(back);
        // 20:00 on the stored day or earlier. Even with 0 days back the date is not later than the
        // stored one, so nothing may change.
        engine::Clock::SetFixed(stored.AddDays(-back).AddHours(20));
        Recorder().UpdateTokens();
        EXPECT_EQ(Recorder().LastDailyLogin, stored);
        EXPECT_EQ(Status().DayInRow, dayInRow);
        EXPECT_EQ(Recorder().DailySignInToken, signIn);
        EXPECT_FALSE(Status().FirstSignIn);
    }
    // One hour into the following day is enough, as dates count and not elapsed hours. The gap is
    // measured from the stored day, so the streak grows by one despite the clock having been set
    // back.
    engine::Clock::SetFixed(stored.AddDays(1).AddHours(1));
    Recorder().UpdateTokens();
    EXPECT_EQ(Status().DayInRow, dayInRow + 1);
    EXPECT_EQ(Recorder().DailySignInToken, signIn + 1);
}

TEST_F(RollOverTest, AFirstStartCountsEveryDayForSignInButOneForTheCounters) {
    Boot();  // the fresh record's roll-over ran from the minimum date
    const int days = static_cast<int>((engine::Clock::Now().Date() - engine::DateTime::MinValue).TotalDays());
    // The fresh record starts with one token and gains one for each day since the minimum date.
    EXPECT_EQ(Recorder().DailySignInToken, 1 + days);
    // The same enormous gap counts as a single day here, or the counters would start in the
    // hundreds of thousands.
    EXPECT_EQ(Status().RateDayPast, 1);
    EXPECT_EQ(Status().CurrentDay, 1);
    EXPECT_EQ(Status().DayInRow, 1);
    EXPECT_EQ(Recorder().currentCompBackRewardToken, 0);
    EXPECT_FALSE(Status().canShowInbox);
}

TEST_F(RollOverTest, TheSameDayTwiceChangesNothing) {
    Boot();
    LaterBy(1);
    Recorder().UpdateTokens();
    const int signIn = Recorder().DailySignInToken;
    const int dayInRow = Status().DayInRow;
    Status().FirstSignIn = false;
    // An hour after 9:00 is still the same date.
    engine::Clock::Advance(3600.0);
    Recorder().UpdateTokens();
    EXPECT_EQ(Recorder().DailySignInToken, signIn);
    EXPECT_EQ(Status().DayInRow, dayInRow);
    EXPECT_FALSE(Status().FirstSignIn);
}

TEST_F(RollOverTest, CountersThatDependOnProgressAndOnTheMonth) {
    Boot();
    Status().CurrentFinishedLevelIndex = 45;
    // 29 plus 2 days is 31, which is above 30: the day count restarts at 0 and the rate-us count
    // goes back to 5.
    Status().RateDayPast = 29;
    Status().TotalRateUsTimes = 1;
    LaterBy(2);
    Recorder().UpdateTokens();
    EXPECT_FLOAT_EQ(Status().SubSequenceProbability, 0.4f);
    EXPECT_EQ(Status().RateDayPast, 0);
    EXPECT_EQ(Status().TotalRateUsTimes, 5);
    // Thirty days are not above 30.
    Status().RateDayPast = 29;
    Status().TotalRateUsTimes = 1;
    LaterBy(1);
    Recorder().UpdateTokens();
    EXPECT_EQ(Status().RateDayPast, 30);
    EXPECT_EQ(Status().TotalRateUsTimes, 1);
}

TEST_F(RollOverTest, CountersNearTheLargestNumberStopThere) {
    Boot();
    struct Case {
        int days;
        int signIn, dayInRow, rateDayPast, currentDay;
    };
    // In the first row the counters at the maximum must stay there, while MAX - 1 plus 1 reaches
    // it exactly. In the second, MAX - 2 and MAX - 3 plus 5 would overflow and must stop at the
    // maximum, and the gap of five days sets the streak to 1.
    const Case cases[] = {
        {1, INT32_MAX, INT32_MAX, INT32_MAX - 1, INT32_MAX - 1},
        {5, INT32_MAX - 2, 1, INT32_MAX - 10, INT32_MAX - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Recorder().DailySignInToken = c.signIn;
        Status().DayInRow = c.dayInRow;
        Status().RateDayPast = c.rateDayPast;
        Status().CurrentDay = c.currentDay;
        LaterBy(c.days);
        Recorder().UpdateTokens();
        EXPECT_EQ(Recorder().DailySignInToken, INT32_MAX);
        EXPECT_EQ(Status().DayInRow, c.days < 2 ? INT32_MAX : 1);
        EXPECT_EQ(Status().CurrentDay, INT32_MAX);
        // Past 30 the rate-us count starts again.
        EXPECT_EQ(Status().RateDayPast, 0);
    }
    Recorder().ChangeToken(TimeToken::NoVideoGift, INT32_MAX);
    // GetToken returns the value and then applies its second argument, so adding 1 to the maximum
    // must leave it in place. The pair below does the same at the lower end.
    EXPECT_EQ(Recorder().GetToken(TimeToken::NoVideoGift, 1), INT32_MAX);
    EXPECT_EQ(Recorder().NoVideoGiftToken, INT32_MAX);
    Recorder().ChangeToken(TimeToken::DailyWild, INT32_MIN);
    Recorder().GetToken(TimeToken::DailyWild, -1);
    EXPECT_EQ(Recorder().DailyWildCardToken, INT32_MIN);
}

TEST_F(RollOverTest, WithoutTheTaskManagerTheRestStillRuns) {
    Boot();
    engine::GameObject::Destroy(engine::GameObject::Find("DailyTaskManager"));
    // Gives the destruction a frame, so the roll-over finds no manager.
    Step();
    const int dayInRow = Status().DayInRow;
    LaterBy(1);
    Recorder().UpdateTokens();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "No DailyTaskManager"));
    // The missing manager costs a warning, but the streak is still updated.
    EXPECT_EQ(Status().DayInRow, dayInRow + 1);
}

TEST_F(RollOverTest, TheNewDayRefreshesTheDailyTaskTokens) {
    Boot();
    // Spends the tokens of one kind, which the new day must bring back to 100.
    Tasks().TokenDict[DailyTaskEventType::UseWild] = 0;
    LaterBy(1);
    Recorder().UpdateTokens();
    EXPECT_EQ(Tasks().TokenDict[DailyTaskEventType::UseWild], 100);
}

TEST_F(RollOverTest, TokenAndSalesAccessors) {
    Boot();
    Recorder().ChangeToken(TimeToken::DailySignIn, 1);
    // Boot left far more than one sign-in token, so reading 1 shows that ChangeToken sets the
    // value instead of adding. The call returns the count before its own -1, which leaves 0.
    EXPECT_EQ(Recorder().GetToken(TimeToken::DailySignIn, -1), 1);
    EXPECT_EQ(Recorder().DailySignInToken, 0);
    // A number that stands for no token gives -1, as does the sale kind None below.
    EXPECT_EQ(Recorder().GetToken(static_cast<TimeToken>(6), 1), -1);
    EXPECT_EQ(Recorder().GetSalesToken(SalesType::None), -1);
    EXPECT_EQ(Recorder().GetSalesData(SalesType::None), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "None Does not exist"));
    Recorder().UpdateSalesTime(SalesType::GoldSale);
    engine::Clock::Advance(90.5);
    // The time is counted in whole seconds since the start, so 90.5 gives 90.
    EXPECT_EQ(Recorder().GetSalesTime(SalesType::GoldSale), 90);
    Recorder().SalesDatas[0].SalesStartingTime = engine::Clock::Now().AddSeconds(10);
    // A start in the future gives 99999 instead of a negative time.
    EXPECT_EQ(Recorder().GetSalesTime(SalesType::GoldSale), 99999);
    Recorder().UpdateSalesTimeToCantUse(SalesType::GoldSale);
    // After the call above the sale reports the largest possible age, so it reads as long over.
    EXPECT_EQ(Recorder().GetSalesTime(SalesType::GoldSale), INT32_MAX);
    Recorder().SetSalesToken(SalesType::AxeSale, 3, false);
    // Compares with the stored entry at index 4, which ties AxeSale to its place in the list.
    EXPECT_EQ(Recorder().GetSalesToken(SalesType::AxeSale), Recorder().SalesDatas[4].TokenCount);
}

TEST_F(RollOverTest, TheTickerReportsTheGiftTimeEverySecond) {
    Boot();
    std::vector<int> seconds;
    std::vector<bool> ready;
    Recorder().OnUpdateTicking.Add([&](int s) { seconds.push_back(s); });
    Recorder().OnGiftFinishTicking.Add([&](bool r) { ready.push_back(r); });
    // Puts the last gift 599 s back, so the first tick finds it not ready and a later one within
    // the loop does.
    Recorder().LastGetGift = engine::Clock::Now().AddSeconds(-599);
    // Both times must move: Advance runs the frames that make the ticker fire, and Clock::Advance
    // moves the clock against which LastGetGift is measured. Running the frames first keeps the
    // first tick ahead of the readiness.
    for (int i = 0; i < 3; ++i) {
        Advance(1.0);
        engine::Clock::Advance(1.0);
    }
    ASSERT_GE(seconds.size(), 2u);
    EXPECT_TRUE(std::find(ready.begin(), ready.end(), true) != ready.end());
    EXPECT_FALSE(ready.front());
}

}  // namespace
