/*
 * Checks when the inbox button and its windows appear on arrival in the area scene, and what the
 * messages pay or remove. Offers are flags in the saved player status; a scene change makes the
 * inbox manager weigh them against the finished level and the coin balance. Tests therefore set
 * the status first, then arrive, then look at the windows.
 */
#include <gtest/gtest.h>

#include "InBox/InBoxItem.h"
#include "tests/app/recurring/RecurringFixture.h"

namespace {

class InBoxTest : public RecurringTest {
  protected:
    static InBoxManager& Inbox() { return *InBoxManager::Instance; }
    static bool ButtonShown() { return Active(Inbox().InboxButton); }
    static bool Shown(const engine::Ref<engine::UIPanel>& p) { return p && p->IsVisible(); }
    static void Arrive() {
        Inbox().HandleSceneChange(SceneType::AreaType);
        StepFrames(2);
    }
};

TEST_F(InBoxTest, TheButtonShowsFromLevelTenWhileAnOfferIsLeft) {
    ASSERT_FALSE(Inbox().isNewPlayer) << "a player past the first level, after a roll-over";
    struct Case {
        int finished;
        bool first, second, master;
        bool shown;
    };
    // Level 9 hides the button even with an offer open; at level 10 one open offer is enough, and
    // none hides it.
    const Case cases[] = {{9, true, false, false, false},
                          {10, true, false, false, true},
                          {10, false, false, false, false},
                          {10, false, false, true, true}};
    // Plenty of coins keep these arrivals from counting as low, which could turn ShowSecond back
    // on and spoil the third row.
    SetCoins(100000.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        // Starts hidden, so a shown button must come from this arrival and not from the row
        // before.
        Inbox().ToggleInboxButton(false);
        Status().CurrentFinishedLevelIndex = c.finished;
        Status().ShowFirst = c.first;
        Status().ShowSecond = c.second;
        Status().ShowMasterLevel = c.master;
        Arrive();
        EXPECT_EQ(ButtonShown(), c.shown);
    }
    Inbox().HandleSceneChange(SceneType::LevelType);
    EXPECT_FALSE(ButtonShown());
}

TEST_F(InBoxTest, LowCoinArrivalsBringTheCoinVideoThenTheMasterLevelsThenOnlyTheMessage) {
    Status().CurrentFinishedLevelIndex = 12;
    Status().CurrentCost = 500;
    Status().ShowFirst = true;
    // Counts the low-coin windows still to come: 2 brings the coin video, 1 the master levels, 0
    // no window.
    Status().ShowSecondTime = 2;
    SetCoins(1500.0f);  // exactly cost + 1000 counts as low
    Arrive();
    EXPECT_FALSE(Shown(Inbox().FirstVideoWindow)) << "the free play offer still stands";
    EXPECT_EQ(Status().ShowSecondTime, 2);

    Status().ShowFirst = false;
    SetCoins(1501.0f);
    Arrive();
    EXPECT_FALSE(Shown(Inbox().FirstVideoWindow)) << "one coin more is not low";

    SetCoins(1500.0f);
    Arrive();
    EXPECT_TRUE(Shown(Inbox().FirstVideoWindow));
    EXPECT_EQ(Status().ShowSecondTime, 1);
    Inbox().CloseGetCoinWindow();

    Arrive();
    EXPECT_TRUE(Shown(Inbox().MasterWindow));
    EXPECT_EQ(Status().ShowSecondTime, 0);
    EXPECT_TRUE(Status().ShowSecond);
    Inbox().CloseMasterWindow();
    // Time for the closed window to hide, since the last arrival checks that it is not visible.
    Advance(0.5);

    // Cleared by hand, so the last arrival has to set it again.
    Status().ShowSecond = false;
    Arrive();
    EXPECT_FALSE(Shown(Inbox().FirstVideoWindow));
    EXPECT_FALSE(Shown(Inbox().MasterWindow));
    EXPECT_TRUE(Status().ShowSecond) << "every later low-coin arrival offers the coin video again";
}

TEST_F(InBoxTest, TheFreePlayTicketIsPaidForAVideoAndKeptAcrossAQuit) {
    VideoReady();
    Status().CurrentFinishedLevelIndex = 12;
    Status().ShowFirst = true;
    const int tickets = Count(ItemType::FreePlay);
    Inbox().ShowInBoxWindow();
    StepFrames(3);
    ASSERT_EQ(Inbox().inBoxItems.size(), 3u);
    InBoxItem& free = *Inbox().inBoxItems[0];
    EXPECT_TRUE(free.gameObject()->activeSelf());
    // The item asks for the advertisement; the fixture's WatchVideo on the next line plays and
    // closes it, which pays the ticket.
    free.WatchVideo();
    WatchVideo();
    EXPECT_EQ(Count(ItemType::FreePlay), tickets + 1);
    EXPECT_FALSE(Status().ShowFirst);
    EXPECT_FALSE(free.gameObject()->activeSelf());
    // The restart reloads the save, so the ticket and the spent offer must both have been written.
    // The old item's reference is not used past this point.
    RestartGame();
    EXPECT_EQ(Count(ItemType::FreePlay), tickets + 1);
    EXPECT_FALSE(Status().ShowFirst);
}

TEST_F(InBoxTest, CancellingBothVideoMessagesWithoutMasterLevelsHidesTheButtonOnClose) {
    Status().CurrentFinishedLevelIndex = 12;
    Status().ShowFirst = true;
    Status().ShowSecond = true;
    // Without master levels the two video messages are the sole offers, so cancelling both leaves
    // nothing to show.
    Status().ShowMasterLevel = false;
    SetCoins(100000.0f);
    Arrive();
    ASSERT_TRUE(ButtonShown());
    Inbox().ShowInBoxWindow();
    StepFrames(3);
    Inbox().inBoxItems[0]->CancelItem();
    Inbox().inBoxItems[1]->CancelItem();
    Inbox().CloseInBoxWindow();
    EXPECT_FALSE(ButtonShown());
}

}  // namespace
