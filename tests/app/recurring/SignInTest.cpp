/*
 * Tests the seven-day sign-in calendar: how it is drawn, what a day pays, when the day is booked
 * and how a reward is doubled. Two saved values drive it: the DailySignIn token, which tells
 * whether a day is due, collected or missed, and ConsecutiveSignIn, the length of the run.
 * Collecting fills a pending list and shows it as cards; confirming pays that list and books the
 * day. Restarts between these steps show what the save holds.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "mScript/DailyBonus/DailyBlock.h"
#include "mScript/DailyBonus/DailySignIn.h"
#include "mScript/DailyBonus/ItemTipShow.h"
#include "mScript/UI/RewardCard.h"
#include "tests/app/recurring/RecurringFixture.h"

namespace {

class SignInTest : public RecurringTest {
  protected:
    // Opens the page as the map's button does and lets it lay itself out.
    static DailySignIn& Open() {
        DailyBonusPanel::CreateSignInPage(nullptr);
        StepFrames(3);
        DailySignIn* page = engine::GameObject::FindObjectOfType<DailySignIn>();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Token 0 means collected today, 1 a day due, 2 a missed day. The run is the number of days
    // collected in a row, so with token 1 today's block has the index run.
    static void Day(int token, int run) {
        Recorder().ChangeToken(TimeToken::DailySignIn, token);
        Status().ConsecutiveSignIn = run;
    }
    static DailyBlock& Block(DailySignIn& p, int i) { return *p.DailyBlocks[static_cast<std::size_t>(i)]; }
    static int Checks(DailySignIn& p) {
        int n = 0;
        for (int i = 0; i < 7; ++i)
            n += Block(p, i).CheckedImage->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Gives -1 when no block is marked. Visibility is tested first because a hidden label may keep
    // its old text.
    static int Today(DailySignIn& p) {
        for (int i = 0; i < 7; ++i)
            if (Block(p, i).DayText->gameObject()->activeSelf() && Block(p, i).DayText->text() == "Today")
                return i;
        return -1;
    }
    static int Tomorrow(DailySignIn& p) {
        for (int i = 0; i < 7; ++i)
            if (Block(p, i).TomorrowText->gameObject()->activeSelf()) return i;
        return -1;
    }
    // Copies the rewards into plain pairs, which compare with == and stay valid when the page
    // changes its list.
    static std::vector<std::pair<ItemType, int>> Pending(DailySignIn& p) {
        std::vector<std::pair<ItemType, int>> out;
        for (const SingleItem& s : p.pending())
            out.emplace_back(s.ItemType, s.Count);
        return out;
    }
};

TEST_F(SignInTest, TheCalendarLaysOutTheRunTodayAndTomorrow) {
    struct Case {
        const char* what;
        int token, run;
        int today, tomorrow, checks, runAfter;
        bool gray;
    };
    // Second row: three days collected and one due, so today is index 3 with three checks. Third
    // row: the missed day drops the run from 3 to 0. Fourth row: the fourth day is already taken,
    // so today is 4 - 1 = 3, its check is set and the gray button shows.
    const Case cases[] = {
        {"a first player", 1, 0, 0, 1, 0, 0, false},
        {"the next day of a run", 1, 3, 3, 4, 3, 3, false},
        {"after a missed day", 2, 3, 0, 1, 0, 0, false},
        {"collected today", 0, 4, 3, 4, 4, 4, true},
    };
    // One page serves all rows, so SetUpUI must also undo the marks of the row before.
    DailySignIn& page = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Day(c.token, c.run);
        page.SetUpUI();
        EXPECT_EQ(Today(page), c.today);
        EXPECT_EQ(Tomorrow(page), c.tomorrow);
        EXPECT_EQ(Checks(page), c.checks);
        EXPECT_EQ(Status().ConsecutiveSignIn, c.runAfter);
        EXPECT_EQ(page.graybutton->gameObject()->activeSelf(), c.gray);
    }
}

TEST_F(SignInTest, ADayIsBookedWhenItsRewardIsPaidSoAQuitBeforeThatLosesNothing) {
    Day(1, 0);
    SetCoins(0.0f);
    DailySignIn& page = Open();
    page.CollectByIndex(3);
    EXPECT_TRUE(page.pending().empty()) << "only today's block collects";
    page.CollectByIndex(0);
    EXPECT_EQ(Pending(page), (std::vector<std::pair<ItemType, int>>{{ItemType::Coin, 300}}));
    EXPECT_EQ(Recorder().GetToken(TimeToken::DailySignIn, 0), 1) << "not booked at the tap";
    // Quits between tap and pay-out: the pending 300 coins go, but the day is still due and can be
    // collected again.
    RestartGame();
    EXPECT_EQ(Recorder().GetToken(TimeToken::DailySignIn, 0), 1);
    EXPECT_EQ(Status().ConsecutiveSignIn, 0);

    DailySignIn& again = Open();
    again.Collect();
    again.Confirm();
    // A second confirm must not pay again; that would give 600.
    again.Confirm();
    Advance(4.0);
    EXPECT_FLOAT_EQ(Coins(), 300.0f);
    EXPECT_EQ(Recorder().GetToken(TimeToken::DailySignIn, 0), 0);
    EXPECT_EQ(Status().ConsecutiveSignIn, 1);
    EXPECT_EQ(Checks(again), 1);
    // Pay-out and booking must both be in the save, or a quit could pay the day twice or not at
    // all.
    RestartGame();
    EXPECT_FLOAT_EQ(Coins(), 300.0f);
    EXPECT_EQ(Status().ConsecutiveSignIn, 1);
    EXPECT_EQ(Recorder().GetToken(TimeToken::DailySignIn, 0), 0);
}

TEST_F(SignInTest, CostAndRandom6000ExtendACopyOfTheDaysList) {
    DailySignIn& page = Open();
    // Collect works from the saved state at the time of the call, so the day can be changed after
    // the page was drawn.
    Day(1, 6);
    const std::size_t authored = Block(page, 6).Item.size();
    page.Collect();
    EXPECT_EQ(Pending(page), (std::vector<std::pair<ItemType, int>>{{ItemType::Coin, 2000},
                                                                    {ItemType::Coin, 1500},
                                                                    {ItemType::FreePlay, 2},
                                                                    {ItemType::AddFive, 1}}));
    // The seventh day's item is kept in the status at index 1, the third day's at index 0.
    EXPECT_EQ(Status().itemTypes[1], ItemType::AddFive);
    EXPECT_EQ(Block(page, 6).Item.size(), authored) << "the block's own list never grows";
    page.Confirm();
    Advance(3.0);
    EXPECT_EQ(Status().ConsecutiveSignIn, 7);
    // Gives the page time to close itself, which it must not do here.
    Advance(5.0);
    EXPECT_TRUE(page.DailySignInUI->IsVisible()) << "after the seventh day the calendar stays open";
    EXPECT_EQ(Checks(page), 7);

    Day(1, 2);
    page.Collect();
    EXPECT_EQ(Pending(page),
              (std::vector<std::pair<ItemType, int>>{{ItemType::Coin, 600}, {ItemType::Hammer, 1}}));
    EXPECT_EQ(Status().itemTypes[0], ItemType::Hammer) << "the third day takes the bundle's sixth entry";
}

TEST_F(SignInTest, OnlyAFirstCardAbove500OffersTheDoublingWithAVideo) {
    VideoReady();
    DailySignIn& page = Open();
    Day(1, 1);
    page.Collect();
    // Exactly 500 is not above the limit, so the plain button shows.
    EXPECT_EQ(page.pending().front().Count, 500);
    EXPECT_TRUE(page.CollectButton->gameObject()->activeSelf());
    EXPECT_FALSE(page.CollectButton_test->gameObject()->activeSelf());
    page.Confirm();
    Advance(3.0);
    // The confirm booked this day, so it is made due again.
    Day(1, 1);
    Status().ConsecutiveSignIn = 1;
    // Changes the block's own entry, which the next collect reads; 501 is the smallest whole count
    // above the limit.
    Block(page, 1).Item[0].Count = 501;
    page.Collect();
    EXPECT_TRUE(page.CollectButton_test->gameObject()->activeSelf());
    EXPECT_TRUE(page.CollectButton_test->interactable);
    EXPECT_FALSE(page.CollectButton->gameObject()->activeSelf());
}

// VideosFill is read before boot, so a game without videos needs its own fixture class.
class SignInNoVideoTest : public SignInTest {
  protected:
    bool VideosFill() const override { return false; }
};

TEST_F(SignInNoVideoTest, DoublingWithoutAVideoCountsEachCardUpInTwentyStepsAndPaysTwice) {
    DailySignIn& page = Open();
    Day(1, 3);
    SetCoins(0.0f);
    const int items = Count(ItemType::DoubleCombo);
    page.Collect();
    page.Confirm_x2();
    RewardCard& coins = *page.RewardCards[0];
    std::set<std::string> shown;
    // Samples the text every 1/64 s for 3.125 s. The set keeps each distinct text once, starting
    // with the one shown before time moves on.
    for (int i = 0; i < 200; ++i) {
        shown.insert(coins.ItemCount->text());
        Advance(1.0 / 64.0);
    }
    // 800 + t x 800 for t = 0, 0.05, ..., 0.95, then 1600.
    std::set<std::string> expected;
    // The twenty steps run 800, 840 and so on to 1560; the end value 1600 is added after them.
    for (int k = 0; k < 20; ++k)
        expected.insert(std::to_string(800 + 40 * k));
    expected.insert("1600");
    // A text may be plain or in the FormatN0 form, so either one counts as seen.
    for (const std::string& e : expected)
        EXPECT_TRUE(shown.count(e) == 1 || shown.count(PlayerMoneyManager::FormatN0(std::stof(e))) == 1) << e;
    Advance(4.0);
    EXPECT_FLOAT_EQ(Coins(), 1600.0f);
    // The day's single DoubleCombo is paid twice, hence two more.
    EXPECT_EQ(Count(ItemType::DoubleCombo), items + 2);
    RestartGame();
    EXPECT_FLOAT_EQ(Coins(), 1600.0f);
    EXPECT_EQ(Count(ItemType::DoubleCombo), items + 2);
    EXPECT_EQ(Status().ConsecutiveSignIn, 4);
}

TEST_F(SignInTest, TheAddCardsTipShowsFiveForEveryThreeAndFadesAfterTwoSeconds) {
    DailySignIn& page = Open();
    ItemTipShow* tip = engine::GameObject::FindObjectOfType<ItemTipShow>();
    ASSERT_NE(tip, nullptr);
    tip->Show("Add 3 more cards to hand card!", page.transform());
    Step();
    EXPECT_EQ(tip->text->text().find('3'), std::string::npos);
    EXPECT_NE(tip->text->text().find('5'), std::string::npos);
    // The checks at about 1.5, 2.5 and 3.5 s find the tip full, fading and gone, which brackets a
    // fade that starts at 2 s.
    Advance(1.5);
    EXPECT_FLOAT_EQ(tip->cg->alpha(), 1.0f);
    Advance(1.0);
    EXPECT_LT(tip->cg->alpha(), 1.0f);
    Advance(1.0);
    EXPECT_FLOAT_EQ(tip->cg->alpha(), 0.0f);
}

}  // namespace
