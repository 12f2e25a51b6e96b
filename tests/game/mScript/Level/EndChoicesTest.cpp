/*
 * Plays tiny two-card levels to their end and checks what follows: next, quit, replay, the doubled
 * payout, interstitials and the update prompt. Many of the tests go through WinToPanel, which
 * opens a level, taps both cards and steps frames until the end panel shows its buttons. The test
 * then calls a LevelManager method directly and steps until a scene, an overlay or a popup
 * appears. Counters on the shared status and transitor objects steer the outcome, so they have to
 * be set before the step that reads them. Leaving the level destroys the table, so tests that wait
 * for a reload watch it through an engine::Ref.
 */
#include <gtest/gtest.h>

#include "Scripts/AdManagerWrapper.h"
#include "Task/DailyTaskManager.h"
#include "UpdateChecker/UpdateChecker.h"
#include "UpdateChecker/UpdateCheckerUI.h"
#include "engine/input/EventSystem.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Sprite.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/BounceCard.h"
#include "mScript/Level/BounceCardManager.h"
#include "mScript/Level/Test/TestLevelLoader.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "platform/AdOverlay.h"
#include "platform/sdk/NativeSdk.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

// The end panel's choices after a won or lost level of two cards.
class EndChoicesTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        // Every play deals the layout's own cards and stock.
        TestLevelLoader::LevelFirstTry = true;
    }
    // The ranks follow on from the ace that leads Stock(): 1, then 2, then 3. Tapping card 0 and
    // then card 1 clears the table without drawing from the stock.
    static std::vector<LayoutCard> Pair() {
        return {At(0, 300, 300, 1, {}, 2, "c"), At(1, 700, 300, 1, {}, 3, "h")};
    }
    // The ace becomes the first card in hand, so the two nines are still in the stock when the
    // pair is cleared. With cards left the win comes without the extra wait that an empty stock
    // brings.
    static std::vector<StockCard> Stock() { return {{"n", 1, "s"}, {"n", 9, "d"}, {"n", 9, "d"}}; }

    // Wins the level and waits for the end panel's buttons.
    LevelManager* WinToPanel(int index = 20) {
        // On a failure the helper reports it and returns null, so callers must assert on the
        // result before they use it.
        LevelManager* table = Open(Level(Pair(), Stock(), index));
        if (table == nullptr) {
            ADD_FAILURE() << "no table: scene " << engine::SceneManager::activeSceneName() << " idle "
                          << Idle();
            return nullptr;
        }
        // The order matters: the two goes on the ace, and only then does the three fit on the two.
        Tap(table->getPoolCard(0));
        Tap(table->getPoolCard(1));
        EndGamePanel* panel = table->EndGamePanel.get();
        // The panel's references may be empty, so the reference is tested before its visibility is
        // asked.
        auto shown = [](const engine::Ref<engine::UIPanel>& p) { return p && p->IsVisible(); };
        if (!RunUntil(
                [&] {
                    // Either button group will do, because this helper does not settle which of
                    // the two layouts comes up. A missing panel keeps the condition false and ends
                    // in the time-out below.
                    return table->GameWon && panel &&
                           (shown(panel->ReplayAndNext) || shown(panel->ReplayAndNextTest));
                },
                3000)) {
            {
                // Diagnosis for a time-out: a ray is cast at the first card's place on the screen
                // and the objects it hits are listed. Something lying over the card, which would
                // have taken the tap, shows up here by name.
                engine::Camera* camera = engine::Camera::main();
                const engine::Vector3 p =
                    camera->WorldToScreenPoint(table->getPoolCard(0)->transform()->position());
                for (engine::GameObject* go : engine::EventSystem::RaycastAll({p.x, p.y})) {
                    std::string path;
                    // Walks up to the root and puts each parent's name in front, so an object B
                    // under A is reported as "A/B/".
                    for (engine::Transform* t = go->transform(); t; t = t->parent())
                        path = t->gameObject()->name() + "/" + path;
                    ADD_FAILURE() << "hit " << path;
                }
            }
            ADD_FAILURE() << "no panel: won " << table->GameWon << " pool "
                          << static_cast<int>(table->getPoolCard(0)->CardPosition);
            return nullptr;
        }
        return table;
    }
    static void SetUpdate(int type, int interval) {
        // The values are captured by copy and written into the platform settings from which the
        // update checker takes its type and interval. With type 2, interval 3 prompts on every
        // third check, -1 on every check and 0 on none.
        platform::PlatformSettings::UpdateSdk([=](platform::SdkSettings& s) {
            s.updateType = type;
            s.updateInterval = interval;
        });
    }
    // Replay opens the level-begin popup over the table; its Play starts the level again.
    void PlayFromTheLevelPopup() {
        LevelSelectUI* popup = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Looked up again in each frame, since the popup does not exist until Replay has
                // opened it. The pointer is set through the capture and is usable once the wait
                // has succeeded.
                popup = engine::GameObject::FindObjectOfType<LevelSelectUI>();
                return popup && popup->IsOpen() && Idle();
            },
            600));
        Advance(1.0);  // its opening has played
        // The level's price, so the press starts it rather than opening the coins window.
        Money().AddMoney(100000.0f);
        // The first button that is active in the hierarchy is pressed. The return matters: without
        // it the loop would go on to press further active buttons after the level had already been
        // started.
        for (const auto& b : popup->Selects)
            if (b && b->gameObject()->activeInHierarchy()) {
                b->Invoke();
                return;
            }
        FAIL() << "no play button on the level popup";
    }
    bool ReachesIsland() {
        // Waits for Idle() as well as for the scene's name, so the next step of a test meets a
        // settled island. It returns the result instead of asserting, which lets callers add their
        // own message.
        return RunUntil([&] { return InScene("island") && Idle(); }, 3000);
    }
};

// Each row sets the level numbers and one counter and states whether the gate holds. At level 41 a
// win count of 1 does not hold and 2 does, while at level 200 a count of 1 is enough. Losses need
// more: 4 at level 41 and 2 at level 200.
TEST_F(EndChoicesTest, TheGateTableDecidesWhenAnInterstitialComes) {
    LevelManager* table = Open(Level(Pair(), Stock()));
    ASSERT_NE(table, nullptr);
    struct Case {
        bool atlantis, master, won;
        int level, masterLevel, counter;
        bool holds;
        const char* placement;
    };
    // Neighbouring rows sit on both sides of a limit. Level 40 does not hold even with 9 wins,
    // though 41 does with 2; master level 20 does not hold with 5, though 21 does with 2. The
    // Atlantis rows share one placement for won and lost levels.
    const Case cases[] = {
        {false, false, true, 40, 0, 9, false, "levels-win"},
        {false, false, true, 41, 0, 1, false, "levels-win"},
        {false, false, true, 41, 0, 2, true, "levels-win"},
        {false, false, true, 200, 0, 1, true, "levels-win"},
        {false, false, true, 199, 0, 1, false, "levels-win"},
        {false, false, false, 41, 0, 3, false, "levels-fail"},
        {false, false, false, 41, 0, 4, true, "levels-fail"},
        {false, false, false, 200, 0, 2, true, "levels-fail"},
        {false, false, false, 200, 0, 1, false, "levels-fail"},
        {false, true, true, 300, 20, 5, false, "master-level-win"},
        {false, true, true, 300, 21, 2, true, "master-level-win"},
        {false, true, false, 300, 21, 3, false, "master-level-fail"},
        {false, true, false, 300, 21, 4, true, "master-level-fail"},
        {true, false, true, 5, 0, 4, false, "atlantis-level"},
        {true, false, false, 5, 0, 5, true, "atlantis-level"},
    };
    for (const Case& c : cases) {
        status->CurrentFinishedLevelIndex = c.level;
        status->CurrentMasterLevel = c.masterLevel;
        // The status object lives through the whole loop, so all five counters go back to zero.
        // Otherwise a value left by an earlier row could decide a later one.
        status->levelWinCountForAd = status->levelLostCountForAd = status->masterWinCountForAd =
            status->masterLostCountForAd = status->atlantisCountForAd = 0;
        // The first call serves to learn which counter belongs to this kind of ending, as the gate
        // hands back a pointer to it. Its verdict was reached with a zero count, so the gate is
        // asked again once the row's value is written.
        const LevelManager::Gate probe = table->GateFor(c.atlantis, c.master, c.won);
        ASSERT_NE(probe.counter, nullptr);
        *probe.counter = c.counter;
        const LevelManager::Gate gate = table->GateFor(c.atlantis, c.master, c.won);
        EXPECT_EQ(gate.holds, c.holds) << c.placement << " level " << c.level << " counter " << c.counter;
        EXPECT_EQ(gate.placement, c.placement);
    }
}

// CheckGameUpdate is given what should happen next. It either runs that callback or opens the
// prompt and keeps the callback until the prompt is closed. For interval 3 the six checks prompt
// at counts 3 and 6.
TEST_F(EndChoicesTest, ThePeriodicUpdatePromptFollowsItsInterval) {
    LevelManager* table = Open(Level(Pair(), Stock()));
    ASSERT_NE(table, nullptr);
    struct Case {
        int interval;
        std::vector<bool> prompts;  // for six checks in a row
    };
    const Case cases[] = {{3, {false, false, true, false, false, true}},
                          {-1, {true, true, true, true, true, true}},
                          {0, {false, false, false, false, false, false}}};
    for (const Case& c : cases) {
        SetUpdate(2, c.interval);
        // Each interval has to start from a count of zero, or the positions in its list of
        // expected prompts would be shifted by the checks of the case before.
        transitor->gameCount = 0;
        for (std::size_t i = 0; i < c.prompts.size(); ++i) {
            int ended = 0;
            table->CheckGameUpdate([&ended] { ++ended; });
            Advance(0.5);
            UpdateCheckerUI* ui = UpdateCheckerUI::intance.get();
            // The callback has not run after half a second, which means that the prompt is holding
            // it back.
            const bool prompted = ended == 0;
            EXPECT_EQ(prompted, c.prompts[i]) << "interval " << c.interval << " check " << i + 1;
            if (prompted) {
                ASSERT_NE(ui, nullptr);
                // The prompt is closed within the same pass because the callback refers to this
                // pass's own `ended`, which is gone when the pass is over. Closing must also run
                // the callback exactly once.
                ui->OnUpdateExitClik();
                Advance(0.5);
                EXPECT_EQ(ended, 1) << "closing the prompt goes on";
            }
        }
        // The count goes up with every check, whether or not it prompted, so six checks leave it
        // at 6 for all three intervals.
        EXPECT_EQ(transitor->gameCount, 6);
    }
    // Any other type goes on at once; an empty end is allowed.
    SetUpdate(0, 3);
    int ended = 0;
    table->CheckGameUpdate([&ended] { ++ended; });
    table->CheckGameUpdate(nullptr);
    // No frame is stepped before this, so the callback must have run inside the call itself. The
    // check with a null callback adds nothing to the count.
    EXPECT_EQ(ended, 1);
}

// The transitor's count carries over from level to level. The first two quits take it to 1 and 2
// and reach the island; the third takes it to 3, which matches the interval, and the prompt comes
// up instead.
TEST_F(EndChoicesTest, TheThirdLevelEndPromptsTheUpdate) {
    for (int end = 1; end <= 3; ++end) {
        LevelManager* table = WinToPanel();
        ASSERT_NE(table, nullptr) << "end " << end;
        // The checker's configuration has arrived by now; the stand-in answers type 2, interval 3.
        if (end == 1) {
            SetUpdate(2, 3);
            // Zeroed after the first win but before its Quit, so that this Quit is check 1 and the
            // one in the third round is check 3.
            transitor->gameCount = 0;
        }
        table->Quit();
        if (end < 3) {
            ASSERT_TRUE(ReachesIsland()) << "end " << end;
            continue;
        }
        // Gives a wrong scene change a second to show itself before the test states that the level
        // is still there.
        Advance(1.0);
        EXPECT_TRUE(InScene("level"))
            << "the prompt holds the table; checks " << transitor->gameCount << " type "
            << UpdateChecker::GetUpdateType() << " interval " << UpdateChecker::GetInterval();
        UpdateCheckerUI* ui = UpdateCheckerUI::intance.get();
        ASSERT_NE(ui, nullptr);
        // Closing the prompt releases the exit that Quit had begun, and the map follows without
        // another press.
        ui->OnUpdateExitClik();
        EXPECT_TRUE(ReachesIsland());
    }
}

TEST_F(EndChoicesTest, ADueInterstitialComesBeforeTheMap) {
    // At this level one win is not enough for the gate and the second one is, so a starting count
    // of 1 makes the coming win the one that is due.
    status->CurrentFinishedLevelIndex = 60;
    status->levelWinCountForAd = 1;  // the win makes it 2
    LevelManager* table = WinToPanel();
    ASSERT_NE(table, nullptr);
    // The interstitial has to be loaded before Next is pressed, since Next can show only an
    // advertisement that is ready.
    ASSERT_TRUE(
        RunUntil([] { return platform::NativeSdk::IsLoaded(platform::NativeSdk::Ad::Interstitial); }, 2000));
    ASSERT_EQ(status->levelWinCountForAd, 2);
    // With the video offer off, Next heads for the map, so the overlay that appears is the
    // interstitial and not the doubling video.
    table->EndGamePanel->SetVideo = false;
    Advance(31.0);  // past the advertisements' 30-second gap since the launch
    table->Next();
    ASSERT_TRUE(RunUntil([] { return platform::AdOverlay::IsShowing(); }, 400));
    Advance(1.0);
    EXPECT_TRUE(InScene("level")) << "the map comes once it is closed";
    platform::AdOverlay::Close();
    EXPECT_TRUE(ReachesIsland());
}

// Runs the three choices with ShownDailyTask both false and true; the destination must be the same
// either way. The extra presses after the first must neither change the destination nor start a
// second scene change.
TEST_F(EndChoicesTest, NextReplayAndExitLeadWhereTheySayAndASecondPressIsIgnored) {
    struct Case {
        void (LevelManager::*press)();
        bool dailyTasks;
        const char* scene;
    };
    const Case cases[] = {{&LevelManager::Next, false, "island"},  {&LevelManager::Next, true, "island"},
                          {&LevelManager::Quit, false, "island"},  {&LevelManager::Quit, true, "island"},
                          {&LevelManager::Replay, false, "level"}, {&LevelManager::Replay, true, "level"}};
    for (const Case& c : cases) {
        status->ShownDailyTask = c.dailyTasks;
        LevelManager* table = WinToPanel();
        ASSERT_NE(table, nullptr);
        table->EndGamePanel->SetVideo = false;
        // The reference turns empty when the table is destroyed. Replay begins and ends in a scene
        // called "level", so the name alone would satisfy the wait below at once, with the old
        // table still standing.
        engine::Ref<LevelManager> old(table);
        (table->*c.press)();
        // Nexting is the latch that makes later presses do nothing. It has to be set inside the
        // first call, because the second press comes before any frame is stepped.
        EXPECT_TRUE(table->Nexting);
        (table->*c.press)();  // ignored
        table->Next();        // ignored as well
        // Replay does not load the level by itself: it opens a popup, and the popup's own button
        // must be pressed.
        if (std::string(c.scene) == "level") PlayFromTheLevelPopup();
        ASSERT_TRUE(RunUntil([&] { return !old && InScene(c.scene) && Idle(); }, 3000))
            << c.scene << " daily tasks " << c.dailyTasks;
        if (InScene("level")) {
            // The new table must have finished dealing, so that the next round does not open its
            // level in the middle of the deal.
            ASSERT_TRUE(RunUntil([&] { return Dealt(Table()); }, 3000));
        }
    }
}

// Follows the offer from start to finish: Next opens the video, closing it after it was watched
// pays the level's total a second time, and the panel then offers its choices again. Left alone,
// the panel goes on to the map.
TEST_F(EndChoicesTest, AWatchedVideoDoublesTheTotalOnceAndTheCountdownGoesOnAsNext) {
    LevelManager* table = WinToPanel();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(RunUntil([&] { return AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO); }, 2000));
    EndGamePanel* panel = table->EndGamePanel.get();
    panel->SetVideo = true;
    Advance(3.0);  // the count-up has paid the total
    const float total = table->LevelTotal();
    // A total of zero would let the payout check below pass although nothing had been paid.
    ASSERT_GT(total, 0.0f);
    // Read after the count-up, so the total is already in the balance once. If the total were 40,
    // the balance would have to rise by exactly another 40, and by 80 if the second press had
    // counted.
    const float before = Money().GetPlayerCurrentMoney();
    table->Next();
    table->Next();  // a second press is ignored
    Step();
    ASSERT_TRUE(platform::AdOverlay::IsShowing());
    ASSERT_TRUE(RunUntil([] { return platform::AdOverlay::Watched(); }, 1200));
    // The video is closed only after it counts as watched, and the payout is then waited for, as
    // it may take some frames to arrive.
    platform::AdOverlay::Close();
    ASSERT_TRUE(RunUntil([&] { return table->doublePaid == 1; }, 200));
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney() - before, total);
    EXPECT_TRUE(table->reChoose);
    // The latch is open again, so the panel can take a fresh choice after the payout.
    EXPECT_FALSE(table->Nexting);
    // Three seconds without a press go on as Next.
    engine::Ref<LevelManager> old(table);
    // Stops short of the three seconds, so the level must still be there; the wait that follows
    // covers the rest of the countdown.
    Advance(2.5);
    EXPECT_TRUE(InScene("level"));
    ASSERT_TRUE(ReachesIsland());
}

TEST_F(EndChoicesTest, ReplayAfterTheOfferOpensTheLevelAgainWithoutAnInterstitial) {
    // With 5 wins at level 300 the count lies well past the gate, which holds with 1 win at level
    // 200. An interstitial would therefore be due if the offer had not been taken up.
    status->CurrentFinishedLevelIndex = 300;
    status->levelWinCountForAd = 5;
    LevelManager* table = WinToPanel();
    ASSERT_NE(table, nullptr);
    table->EndGamePanel->SetVideo = true;
    table->OnVideoSuccess();  // as if the video had been watched
    // Returning from the video follows its success, and the step gives the panel a frame to offer
    // its choices again before Replay is pressed.
    table->OnBack();
    Step();
    table->Replay();
    // Taken while the old table still exists, since Replay has only opened the popup. The wait
    // below can then tell the reloaded level from the old one.
    engine::Ref<LevelManager> old(table);
    PlayFromTheLevelPopup();
    ASSERT_TRUE(RunUntil([&] { return !old && InScene("level") && Idle(); }, 3000));
    EXPECT_FALSE(platform::AdOverlay::IsShowing());
    EXPECT_EQ(status->levelWinCountForAd, 6) << "the win counted, no interstitial reset it";
}

class NoVideoEndChoicesTest : public EndChoicesTest {
  protected:
    void SetUp() override {
        EndChoicesTest::SetUp();
        // The video loaded at boot is gone and no other comes.
        platform::PlatformSettings::UpdateSdk([](platform::SdkSettings& s) { s.rewarded.fill = false; });
        // Fill is switched off before the loaded video expires. In the opposite order a new
        // request could still be filled and the offer would have its video after all.
        platform::NativeSdk::Expire(platform::NativeSdk::Ad::Rewarded);
    }
};

// With no video to play, the first Next pays the double and returns to the choice instead of
// leaving. The second Next finds the double already paid and goes on to the map.
TEST_F(NoVideoEndChoicesTest, WithoutAVideoTheDoubleIsPaidAtOnceAndOnlyOnce) {
    LevelManager* table = WinToPanel();
    ASSERT_NE(table, nullptr);
    table->EndGamePanel->SetVideo = true;
    Advance(3.0);
    const float total = table->LevelTotal();
    // The count-up has had its three seconds, so the later difference is the double alone.
    const float before = Money().GetPlayerCurrentMoney();
    table->Next();
    Step();
    Step();
    EXPECT_FALSE(platform::AdOverlay::IsShowing());
    EXPECT_EQ(table->doublePaid, 1);
    EXPECT_FLOAT_EQ(Money().GetPlayerCurrentMoney() - before, total);
    EXPECT_TRUE(table->reChoose);
    table->Next();  // from the plain layout: on to the map
    EXPECT_TRUE(ReachesIsland());
}

// ShowGuideAsk is a routine that runs its callback when the end panel may appear. The flags are
// set by hand, so the question can be tested without playing the level.
TEST_F(EndChoicesTest, TheGuideQuestionHoldsThePanelUntilItIsAnswered) {
    LevelManager* table = Open(Level(Pair(), Stock()));
    ASSERT_NE(table, nullptr);
    table->GameWon = true;
    table->isGuideAsk = true;
    bool shown = false;
    table->StartRoutine(table->ShowGuideAsk([&shown] { shown = true; }));
    Advance(1.0);
    EXPECT_FALSE(shown);
    ASSERT_TRUE(table->LvlUIManager->GuideAsk);
    EXPECT_TRUE(table->LvlUIManager->GuideAsk->IsVisible());
    table->GuideAskNo();
    // The waiting routine needs frames to notice the answer and go on to its callback.
    Step();
    Step();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(status->ShowSkillGuide);
    // A lost level asks nothing.
    table->GameWon = false;
    table->isGuideAsk = true;
    shown = false;
    table->StartRoutine(table->ShowGuideAsk([&shown] { shown = true; }));
    // Checked without a step in between: on a lost level the routine must reach its callback
    // during its first run, before any wait.
    EXPECT_TRUE(shown);
}

// Checks three things about the bouncing cards: how the pool grows, how long a jump lasts, and
// whether the picture's colour fits the suit.
TEST_F(EndChoicesTest, BouncingCardsArePooledAndJumpOnTheirClock) {
    LevelManager* table = Open(Level(Pair(), Stock()));
    ASSERT_NE(table, nullptr);
    BounceCardManager* cards = table->bcM.get();
    ASSERT_NE(cards, nullptr);
    cards->EnsurePools();
    EXPECT_EQ(cards->made, 10);
    // A start and an immediate stop launch nothing.
    cards->JumpCard();
    // The stop comes 0.3 seconds after the start, and the second that follows gives a launch that
    // was not cancelled time to show up in BasicCount.
    Advance(0.3);
    cards->StopJumpCard();
    Advance(1.0);
    EXPECT_EQ(cards->BasicCount, 0);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(cards->GetCard(), nullptr);
    // The ten cards taken came from the pool without a new one being made. None was given back, so
    // the next request finds the pool empty and adds three: 10 + 3 = 13.
    EXPECT_EQ(cards->made, 10);
    ASSERT_NE(cards->GetCard(), nullptr);
    EXPECT_EQ(cards->made, 13) << "three more when none is free";
    EXPECT_EQ(cards->bounceCards.size(), 2u);

    BounceCard* card = cards->bounceCards.front().get();
    engine::Sequence jump = card->myDOJump(card->transform(), 5.0f, -3.0f, -60.0f, 5.0f, 3, 9.0f, false);
    EXPECT_NEAR(jump.Duration(), 10.4f, 1e-4f);
    // Only the length was wanted, so the sequence is ended before it can move the card.
    jump.Kill();
    card->SetSuitAndNum();
    // Suits 0 and 1 are black, 2 and above are red. The sprite's name must start with the letter
    // of the same colour.
    const bool red = card->suit >= 2;
    std::string big = card->bigNumS->sprite() ? card->bigNumS->sprite()->name : "";
    // Cuts off everything up to the first slash. Without a slash, find returns npos and adding 1
    // wraps round to 0, so the whole name is kept.
    big = big.substr(big.find('/') + 1);
    EXPECT_EQ(big.substr(0, 1), red ? "r" : "b") << big;
}

// This level is loaded through the transitor from the island, as Open() does not take the Atlantis
// path. The waiting that Open() would do is therefore spelled out here.
TEST_F(EndChoicesTest, NextAfterTheLastAtlantisLevelGoesToTheMap) {
    OpenIsland();
    Advance(3.0);  // the island's arrival steps are over
    auto level = Level(Pair(), Stock(), 3400);
    // The transitor is given a bare pointer, so the fixture's list keeps the level alive while it
    // is loaded and played.
    levels.push_back(level);
    transitor->LoadAtlantisLevel(level.get());
    ASSERT_TRUE(transitor->isAtlantisLevel) << "loading " << transitor->LoadingScene();
    ASSERT_TRUE(RunUntil([&] { return InScene("level") && Idle() && Dealt(Table()); }));
    CloseMapTutorial();
    LevelManager* table = Table();
    ASSERT_TRUE(table->IsAtlantisLevel());
    // Whatever the end, Next past the last level of the track leads to the map.
    ScriptedPlayer player;
    ASSERT_TRUE(player.PlayToEnd(*table, [] { Step(); }));
    // Time for the steps at the end of the level to finish before Next is pressed.
    Advance(4.0);
    table->Next();
    EXPECT_TRUE(ReachesIsland());
}

}  // namespace
