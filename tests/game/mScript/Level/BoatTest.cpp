/*
 * Sails between islands and opens the world overview in a running game, then checks where the
 * player lands, what is logged and what stays on screen. Both fixtures work on the progress,
 * status and transitor objects of the island fixture. A test writes its progress first and then
 * enters the island or opens the overview, since the outcome follows from what is stored at that
 * moment. Trips take many frames, so the helpers advance a set time or run until a condition
 * holds.
 */
#include <gtest/gtest.h>

#include "engine/locale/Localization.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/Level/AreaSelectButton.h"
#include "mScript/Level/Boat.h"
#include "mScript/Level/WorldManager.h"
#include "mScript/Tutorial/InMapTutorial.h"
#include "mScript/UI/BottomRightButtons.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "tests/game/mScript/Level/IslandFixture.h"

namespace {

class BoatTest : public IslandFixture {
  protected:
    void SetUp() override {
        IslandFixture::SetUp();
        status->ShownStarBox = status->ShownDailyTask = status->ShowMasterLevel = true;
        status->hasFirstRateUs = status->hasRateUs = true;
        status->CurrentFinishedLevelIndex = 2;
    }
    // Changes the win count of the area's last level, which decides whether the boat may go
    // forward. back() needs the area to have at least one level entry, and where a test also calls
    // Progress, that call comes first.
    void WonLast(int area, bool won) {
        progress->playerProgresionData.areaList[area].levelProgressionDatas.back().WinningTimes = won ? 1 : 0;
    }
    int Area() { return progress->GetCurrentAreaIndex(); }
    // Taps the boat and waits until a trip has landed somewhere (or nothing happened).
    void Sail() {
        builder()->BoatClick();
        // The first wait is for the load to begin. Without it the second condition would already
        // hold on the departure island, and the helper would return before the trip. A refused tap
        // does not load, so this wait runs to its limit of 600 and the area stays as it was.
        RunUntil([&] { return transitor->LoadingScene(); }, 600);
        RunUntil([&] { return OnIsland() && !island()->ChainRunning(); });
    }
};

TEST_F(BoatTest, TheBoatGoesForwardOnceTheIslandIsDoneAndBackOtherwise) {
    struct Case {
        int from;
        bool won;
        int to;  // -1: no trip
    };
    // Area 0 has nothing behind it, so an unfinished island there means a refusal. From 7 an
    // unfinished island leads back to 6 and a finished one on to 8. Area 92 is the last of the 93,
    // so even a win there leads back to 91.
    const Case cases[] = {{0, false, -1}, {0, true, 1},   {7, false, 6},
                          {7, true, 8},   {92, true, 91}, {92, false, 91}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.won ? " won" : " not won"));
        Progress(c.from, Levels(c.from));
        WonLast(c.from, c.won);
        Enter(c.from);
        ASSERT_EQ(Area(), c.from);
        log().Clear();
        Sail();
        if (c.to < 0) {
            EXPECT_EQ(Area(), c.from);
            EXPECT_TRUE(log().Contains("Please finish last island in order to proceed"));
            continue;
        }
        EXPECT_EQ(Area(), c.to);
        // On arrival the character comes off the boat onto the last open button.
        Advance(3.0);
        EXPECT_FALSE(transitor->FromBoat);
        const int at = status->PlayerClickLevelIndex;
        EXPECT_NEAR(island()->MainCharacter->transform()->position().y,
                    island()->ButtonPosition(at).y + 12.0f, 0.5f);
    }
}

TEST_F(BoatTest, ATapDuringTheRefusalBlinkIsIgnored) {
    WonLast(0, false);
    builder()->BoatClick();
    Step();
    EXPECT_TRUE(engine::Tween::IsTweening(builder()->boat->gameObject()));
    // Clearing here, with the blink still running, limits the count to messages logged from the
    // second tap on. One second later there must be one refusal, not two.
    log().Clear();
    builder()->BoatClick();
    Advance(1.0);
    EXPECT_EQ(log().CountOf("Please finish last island in order to proceed"), 1u);
}

TEST_F(BoatTest, TheFirstTripSailsOutAndInThenTheWavesTakeOver) {
    Progress(0, Levels(0));
    WonLast(0, true);
    transitor->SBFromBoat = true;
    Boat* boat = builder()->boat.get();
    const float x = boat->transform()->localPosition().x;
    builder()->BoatClick();
    Advance(1.0 + 1.0);  // the jump on board, then half the sail
    ASSERT_FALSE(transitor->LoadingScene());
    // Sailing: the boat itself moves off (away from the island: its side is mirrored on area 0).
    const float dir = boat->transform()->localScale().x > 0 ? 1.0f : -1.0f;
    // Multiplying by the sign of the scale turns the shift into a distance in the boat's own
    // direction. With a scale of -1 a move from 100 to 70 gives -30 * -1 = 30, which passes; the
    // same move with a positive scale gives -30 and fails.
    EXPECT_GT((boat->transform()->localPosition().x - x) * dir, 20.0f);
    RunUntil([&] { return transitor->LoadingScene(); }, 600);
    RunUntil([&] { return OnIsland() && !island()->ChainRunning(); });
    ASSERT_EQ(Area(), 1);
    EXPECT_FALSE(transitor->SBFromBoat);
}

TEST_F(BoatTest, AMissingIslandStopsTheTripAndClosingTheWindowRestoresTheBoat) {
    Progress(5, 4);
    Enter(5);
    // An install without island 4, and no way to fetch it.
    WithoutShipped({"islandinfo4"});
    Boat* boat = builder()->boat.get();
    const engine::Vector3 at = boat->transform()->position();
    builder()->BoatClick();
    Advance(4.0);
    EXPECT_FALSE(transitor->LoadingScene());
    EXPECT_TRUE(transitor->FromBoat);
    EXPECT_FALSE(InMapTutorial::Blocking());
    boat->Restore();
    EXPECT_EQ(boat->transform()->position().x, at.x);
    EXPECT_FLOAT_EQ(boat->cg->alpha(), 1.0f);
    // Progress(5, 4) opens four levels, so the character returns to button 3, counting from 0.
    EXPECT_EQ(island()->MainCharacter->transform()->position().x, island()->ButtonPosition(3).x);
}

class WorldManagerTest : public IslandFixture {
  protected:
    void Open() {
        transitor->LoadCurrentWorld(PlayerEndGameSelection::Normal);
        Advance(0.2);
        ASSERT_NE(WorldManager::Instance, nullptr);
    }
    static bool Shown(const engine::Ref<engine::Image>& image) {
        return image && image->gameObject()->activeSelf();
    }
};

TEST_F(WorldManagerTest, WorldCoversLiftWithTheirFirstIslandAndIslandsShowTheirStars) {
    struct Case {
        int lastOpen;
        bool covers[4];
    };
    // The covers lift at islands 8, 16, 28 and 35. The first row stops one island short of 8 and
    // keeps all four; each later row opens just the island that lifts one more, so 16 lifts two
    // and leaves two.
    const Case cases[] = {{7, {true, true, true, true}},
                          {8, {false, true, true, true}},
                          {16, {false, false, true, true}},
                          {28, {false, false, false, true}},
                          {35, {false, false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastOpen);
        Progress(c.lastOpen, 1);
        // The overview from the previous case was built for the old progress, so it is destroyed
        // and a frame is run before Open asks for another.
        if (WorldManager::Instance) engine::GameObject::Destroy(WorldManager::Instance->gameObject());
        Step();
        Open();
        WorldManager* w = WorldManager::Instance;
        EXPECT_TRUE(w->IsShown());
        EXPECT_EQ(Shown(w->LockWorld), c.covers[0]);
        EXPECT_EQ(Shown(w->BLockWorld), c.covers[0]);
        EXPECT_EQ(Shown(w->LockWorld2), c.covers[1]);
        EXPECT_EQ(Shown(w->LockWorld3), c.covers[2]);
        EXPECT_EQ(Shown(w->LockWorld4), c.covers[3]);
        EXPECT_EQ(Shown(w->BLockWorld4), c.covers[3]);
        ASSERT_EQ(w->AreaSelectButtons.size(), 93u);
        // Finished islands carry all their stars; open ones are clickable, the others keep a lock.
        AreaSelectButton* done = w->AreaSelectButtons[0].get();
        const int stars = 3 * Levels(0);
        EXPECT_EQ(done->CurrentStarCount->text(), c.lastOpen > 0 ? std::to_string(stars) : "0");
        EXPECT_EQ(done->MaxStarCount->text(), std::to_string(stars));
        AreaSelectButton* next = w->AreaSelectButtons[static_cast<std::size_t>(c.lastOpen + 1)].get();
        EXPECT_TRUE(Shown(next->Lock));
        EXPECT_FALSE(next->Select->interactable());
        EXPECT_FALSE(Shown(w->AreaSelectButtons[static_cast<std::size_t>(c.lastOpen)]->Lock));
    }
}

TEST_F(WorldManagerTest, AfterAnIslandIsDoneTheNextOneUnlocksAndIsEnteredWithoutATap) {
    Progress(1, 1);
    // Must be set before Open, because the overview acts on it as it opens: island 1 unlocks and
    // loads with no tap.
    progress->playerProgresionData._nextOperation = NextOperation::GoToNextArea;
    Open();
    WorldManager* w = WorldManager::Instance;
    EXPECT_TRUE(Shown(w->Block));
    AreaSelectButton* next = w->AreaSelectButtons[1].get();
    // Open has already run 0.2 seconds, so 1.2 of the two seconds have passed. The wide limits
    // show that the fade is under way without fixing its curve.
    Advance(1.0);
    // Halfway through its two-second unlock.
    EXPECT_GT(next->Lock->color().a, 0.02f);
    EXPECT_LT(next->Lock->color().a, 0.98f);
    EXPECT_FALSE(transitor->LoadingScene());
    RunUntil([&] { return transitor->LoadingScene(); }, 200);
    RunUntil([&] { return OnIsland() && !island()->ChainRunning(); });
    EXPECT_EQ(progress->GetCurrentAreaIndex(), 1);
    EXPECT_FALSE(w->IsShown());
}

TEST_F(WorldManagerTest, AMissingNextIslandGivesTheOverviewItsInputBack) {
    Progress(1, 1);
    progress->playerProgresionData._nextOperation = NextOperation::GoToNextArea;
    WithoutShipped({"islandinfo1"});
    Open();
    Advance(2.5);
    EXPECT_FALSE(transitor->LoadingScene());
    EXPECT_FALSE(Shown(WorldManager::Instance->Block));
}

TEST_F(WorldManagerTest, TheInterfaceLanguageComesFromTheDevice) {
    struct Case {
        const char* device;
        const char* code;
        const char* language;
    };
    const Case cases[] = {{"en", "en", "English"},
                          {"de", "de", "German"},
                          {"in", "id", "Indonesian"},
                          {"q1", "q1", "默认英语"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        platform::PlatformSettings::SetDeviceLanguage(c.device);
        if (WorldManager::Instance) engine::GameObject::Destroy(WorldManager::Instance->gameObject());
        Step();
        log().Clear();
        Open();
        EXPECT_TRUE(log().Contains(std::string("获取的语言代码为：") + c.code));
        EXPECT_TRUE(log().Contains(std::string("对应的语言为：") + c.language));
        // It becomes the game's language, English when there is none.
        EXPECT_EQ(engine::Localization::CurrentLanguage(),
                  std::string(c.language) == "默认英语" ? std::string("English") : std::string(c.language));
        // The first overview of a run lets the island offer its user-saver gift once.
        EXPECT_TRUE(progress->EnterGameStatus());
    }
}

TEST_F(WorldManagerTest, ChoosingTheIslandOnScreenOnlyClosesTheOverviewAndTabsAreAbsolute) {
    Open();
    WorldManager* w = WorldManager::Instance;
    w->ShowSelectWorld(0);
    EXPECT_FLOAT_EQ(w->ContentPanel->anchoredPosition().x, 46322.8f);
    // Going from tab 0 to 4 and then to 5 shows that the position depends on the tab and not on
    // where the panel was. Tabs 4 and 5 end at the same x.
    w->ShowSelectWorld(4);
    EXPECT_FLOAT_EQ(w->ContentPanel->anchoredPosition().x, 28200.75f);
    w->ShowSelectWorld(5);
    EXPECT_FLOAT_EQ(w->ContentPanel->anchoredPosition().x, 28200.75f);
    w->LoadArea(progress->GetCurrentAreaIndex());
    Advance(0.5);
    EXPECT_FALSE(w->IsShown());
    EXPECT_FALSE(transitor->LoadingScene());
}

// The coin counter is drawn above every screen at the top left: the island's buttons and the
// overview's fixed bars must leave it room.
TEST_F(WorldManagerTest, TheCoinCounterAboveEveryScreenCoversNoneOfTheirControls) {
    struct Box {
        float x0, y0, x1, y1;
    };
    // Corners 0 and 2 are opposite, so min and max give the bounds even when a mirrored parent
    // swaps left and right. The cast needs a UI element, so pass nothing else.
    auto box = [](engine::Transform* t) {
        engine::Vector3 c[4];
        static_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
        return Box{std::fmin(c[0].x, c[2].x), std::fmin(c[0].y, c[2].y), std::fmax(c[0].x, c[2].x),
                   std::fmax(c[0].y, c[2].y)};
    };
    ASSERT_NE(PlayerSettingsUI::Instance, nullptr);
    // The player's buttons: the menu button with the portrait, and the coin counter.
    engine::Transform* bar = PlayerSettingsUI::Instance->transform()->Find("UserButtons");
    ASSERT_NE(bar, nullptr);
    Open();
    Step();
    const Box coins = box(bar);
    // An empty box would be apart from nearly everything, and the test would pass without having
    // compared much.
    ASSERT_GT(coins.x1 - coins.x0, 10.0f);
    std::vector<engine::Transform*> controls;
    ASSERT_NE(BottomRightButtons::Instance, nullptr);
    for (auto* b : BottomRightButtons::Instance->GetComponentsInChildren<engine::Button>())
        controls.push_back(b->transform());
    if (engine::Transform* star = BottomRightButtons::Instance->transform()->Find("StarBox"))
        controls.push_back(star);
    for (const char* path : {"WorldUI/TopBar", "WorldUI/BottomBar"}) {
        engine::Transform* fixed = WorldManager::Instance->transform()->Find(path);
        ASSERT_NE(fixed, nullptr) << path;
        for (auto* b : fixed->GetComponentsInChildren<engine::Button>())
            controls.push_back(b->transform());
    }
    ASSERT_GT(controls.size(), 8u);
    for (engine::Transform* t : controls) {
        SCOPED_TRACE(t->gameObject()->name());
        const Box b = box(t);
        // Boxes are apart if one axis separates them, and a shared edge is allowed. If the coins
        // span x from 10 to 200, a button from 200 to 260 passes whatever its height.
        const bool apart = b.x1 <= coins.x0 || coins.x1 <= b.x0 || b.y1 <= coins.y0 || coins.y1 <= b.y0;
        EXPECT_TRUE(apart) << b.x0 << "," << b.y0 << " to " << b.x1 << "," << b.y1;
    }
}

}  // namespace
