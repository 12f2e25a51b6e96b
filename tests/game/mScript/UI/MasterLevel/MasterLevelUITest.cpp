/*
 * Drives the master levels window through a booted island: Arrive sets the player's progress,
 * Enter(0) lets the island take it up, and the tests then call the window's methods and read its
 * widgets. All of them work on the fixture's status and progress records and on the window
 * instance fetched in SetUp. Pages count from 0 and hold ten levels each. A level on a lottery box
 * opens in the island's level popup only after the lottery has finished, so those tests go through
 * FinishLottery first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/panel/UIButton.h"
#include "engine/ui/Text.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/Level/AreaInfo.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Lottery/LotteryManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "mScript/UI/MasterLevel/MasterLevelUI.h"
#include "mScript/UI/MasterLevel/StarImages.h"
#include "tests/game/mScript/Level/IslandFixture.h"

namespace {

// The master levels window made at boot, over island 0.
class MasterLevelUITest : public IslandFixture {
  protected:
    void SetUp() override {
        IslandFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        master = MasterLevelUI::Instance;
        ASSERT_NE(master, nullptr);
    }
    // Finished normal levels and the first `open` master levels unlocked; then back on the island.
    void Arrive(int finished, int open, bool tutorialShown = true) {
        // Progress is written before Enter because arriving on the island is what brings the
        // window up to date.
        status->CurrentFinishedLevelIndex = finished;
        status->ShowMasterLevel = tutorialShown;
        auto& records = progress->playerProgresionData.MasterArea.levelProgressionDatas;
        // Every record is written, not just the open ones, so a test can call Arrive again with
        // other numbers. With open = 20, records 0 to 19 (master levels 1 to 20) are unlocked.
        for (std::size_t i = 0; i < records.size(); ++i)
            records[i].Locked = static_cast<int>(i) >= open;
        Enter(0);
    }
    LevelSelectUI* Popup() const { return island()->_levelSelectUI.get(); }
    // n counts from 1, so MasterInfo(10) reads LevelInfos[9]. There is no range check.
    const LevelInfo* MasterInfo(int n) const { return island()->MasterAreaInfo->LevelInfos[n - 1].get(); }
    // A null reference counts as off, so a false result covers both a missing and an inactive
    // object.
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeSelf();
    }

    // The treasure-card lottery opened by the box, played to its end.
    void FinishLottery() {
        // The assertion ends only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(
            RunUntil([] { return engine::GameObject::FindObjectOfType<LotteryManager>() != nullptr; }, 60));
        StepFrames(2);
        // Raising the finish event directly replaces playing the cards; the frames after it let
        // its listeners open the level.
        engine::GameObject::FindObjectOfType<LotteryManager>()->OnLotteryFinish.Invoke();
        StepFrames(2);
    }

    MasterLevelUI* master = nullptr;
};

TEST_F(MasterLevelUITest, LockedUntilLevel70WithTheUnlockTextSaying70) {
    // The tutorial flag is off here because either condition unlocks the window, and 69 is one
    // level short of the gate.
    Arrive(69, 10, false);
    EXPECT_FALSE(master->realUnlock);
    EXPECT_TRUE(On(master->DailyTaskLockImage));
    EXPECT_TRUE(master->MasterLevelUIButton->gameObject()->activeSelf());
    master->OpenMasterLevelWindow(false);
    EXPECT_TRUE(log().Contains("Pass level 70 to unlock MASTER!"));
    EXPECT_FALSE(master->windowShown());
    Arrive(70, 10, false);
    EXPECT_TRUE(master->realUnlock);
    EXPECT_FALSE(On(master->DailyTaskLockImage));
    master->OpenMasterLevelWindow(false);
    EXPECT_TRUE(master->windowShown());
    // The tutorial having been shown unlocks it too.
    Arrive(10, 10, true);
    EXPECT_TRUE(master->realUnlock);
}

TEST_F(MasterLevelUITest, PagesOpenWithNormalProgressAndStopAtTheUnlockText) {
    status->CurrentMasterLevel = 13;
    Arrive(70, 80);
    master->OpenMasterLevelWindow(false);
    Step();
    // The eight level pages are 0 to 7, and index 8 is the extra page with the unlock text. With
    // 13 levels completed the window opens on page 1, levels 11 to 20.
    EXPECT_EQ(master->CurrentMaxPage, 8);
    EXPECT_EQ(master->CurrentPages, 1);
    EXPECT_EQ(master->ProcessText->text(), "COMPLETED 13/80");
    EXPECT_EQ(master->OpenText[0]->text(), "11");
    EXPECT_EQ(master->OpenText[9]->text(), "20");
    // The argument is an offset: 1 + 6 = 7, whose last slot is level 7 * 10 + 10 = 80.
    master->ChangePages(6);
    EXPECT_EQ(master->CurrentPages, 7);
    EXPECT_EQ(master->OpenText[9]->text(), "80");
    master->ChangePages(1);
    EXPECT_EQ(master->CurrentPages, 8);
    EXPECT_FALSE(On(master->LevelsObject));
    const std::string unlock = master->UnlockByLevelText->text();
    EXPECT_NE(unlock.find("Complete Level 80 in"), std::string::npos) << unlock;
    // Level indexes count from 0, so 79 is the Level 80 named in the text.
    const LevelInfo* gate = AreaInfoManager::GetLevelInfo(79);
    ASSERT_NE(gate, nullptr);
    EXPECT_NE(unlock.find(gate->IslandName), std::string::npos) << unlock;
    // Offsets past either end are clamped: 8 + 10 stays 8, 8 - 10 gives 0, and 0 - 1 stays 0.
    master->ChangePages(10);
    EXPECT_EQ(master->CurrentPages, 8);
    master->ChangePages(-10);
    EXPECT_EQ(master->CurrentPages, 0);
    master->ChangePages(-1);
    EXPECT_EQ(master->CurrentPages, 0);
    EXPECT_TRUE(On(master->LevelsObject));
    // Level 71 of page 7 is open only once its record is.
    master->ChangePages(7);
    // Slot 9 here is record 7 * 10 + 9 = 79, the last of the 80 that Arrive unlocked.
    EXPECT_TRUE(On(master->OpenLevel[9]));
    EXPECT_FALSE(On(master->CloseLevel[9]));
}

TEST_F(MasterLevelUITest, ThePageCountIsLimitedNearTheLastPage) {
    Arrive(3420, 3420);
    // The page counts fit finished / 10 + 1: 70 gave 8, and 3420 gives 343.
    EXPECT_EQ(master->CurrentMaxPage, master->MaxPage + 1);
    master->OpenMasterLevelWindow(false);
    Step();
    EXPECT_EQ(master->CurrentMaxPage, 343);
    // Writing the page directly bypasses the clamp in ChangePages. The two methods have different
    // limits: RefreshUI brings 342 down to 341, while ChangePages(1) from 342 ends on 342.
    master->CurrentPages = 342;
    master->RefreshUI();
    EXPECT_EQ(master->CurrentPages, 341);
    master->CurrentPages = 342;
    master->ChangePages(1);
    EXPECT_EQ(master->CurrentPages, 342);
    // A jump far past the master levels opens nothing.
    master->CloseMasterWindow();
    status->MasterLevelLottery = 5000;
    status->MasterLevelIndexForJump = 3500;
    master->OpenMasterLevelWindow(true);
    EXPECT_FALSE(Popup()->IsOpen());
    EXPECT_EQ(status->MasterLevelIndexForJump, 0);
}

TEST_F(MasterLevelUITest, TheBoxOnLevel10OpensTheLotteryThenTheLevelAndMovesOn) {
    Arrive(70, 20);
    // The box position is an index from 0, so 9 is master level 10.
    ASSERT_EQ(status->MasterLevelLottery, 9);
    master->OpenMasterLevelWindow(false);
    Step();
    EXPECT_TRUE(master->haveLotteryBox);
    EXPECT_TRUE(Shown(master->LightBox));
    EXPECT_FALSE(Shown(master->DimBox));
    // The box moves on ten levels as soon as the level is chosen, from 9 to 19, while the popup
    // waits for the lottery to end.
    master->IntoMasterLevel(10);
    EXPECT_EQ(status->MasterLevelLottery, 19);
    EXPECT_FALSE(Popup()->IsOpen());
    ASSERT_NO_FATAL_FAILURE(FinishLottery());
    ASSERT_TRUE(Popup()->IsOpen());
    EXPECT_EQ(Popup()->levelInfo(), MasterInfo(10));
    EXPECT_EQ(Popup()->LevelTextHead->text(), "MASTER");
    Popup()->Close(true);
    // Now on page 1's tenth slot.
    master->OpenMasterLevelWindow(false);
    Step();
    // Index 19 is slot 9 of page 1, so the box flag turns on there and off again on page 0.
    master->ChangePages(1);
    EXPECT_TRUE(master->haveLotteryBox);
    master->ChangePages(-1);
    EXPECT_FALSE(master->haveLotteryBox);
    master->IntoMasterLevel(3);
    EXPECT_EQ(Popup()->levelInfo(), MasterInfo(3));
}

TEST_F(MasterLevelUITest, NextAfterMasterLevel9OpensTheLotteryThenLevel10) {
    Arrive(70, 20);
    status->MasterLevelIndexForJump = 10;  // master level 9 won, Next
    master->OpenMasterLevelWindow(true);
    EXPECT_FALSE(master->windowShown());
    // The jump target is kept while the lottery is in the way; it is cleared only when the level
    // really opens or the jump is dropped.
    EXPECT_EQ(status->MasterLevelIndexForJump, 10);
    ASSERT_NO_FATAL_FAILURE(FinishLottery());
    ASSERT_TRUE(Popup()->IsOpen());
    EXPECT_EQ(Popup()->levelInfo(), MasterInfo(10));
    Popup()->Close(true);
    // Without a box in the way the next level opens at once, clamped to the open pages.
    status->MasterLevelIndexForJump = 12;
    master->OpenMasterLevelWindow(true);
    EXPECT_EQ(status->MasterLevelIndexForJump, 0);
    EXPECT_EQ(Popup()->levelInfo(), MasterInfo(12));
}

TEST_F(MasterLevelUITest, StarsBadgeAndTheMapButton) {
    Arrive(70, 20);
    auto& records = progress->playerProgresionData.MasterArea.levelProgressionDatas;
    records[0].WinningTimes = 1;
    records[0].Star = {true, true, true};
    records[10].WinningTimes = 1;
    records[10].Star = {true, true, false};
    records[11].Star = {true, true, true};  // never won: no marks
    master->OpenMasterLevelWindow(false);
    Step();
    // A slot's marks come from the record at page * 10 + slot, so slot 0 shows record 0 now and
    // record 10 after the page change.
    EXPECT_EQ(master->Stars[0]->shownCount(), 3);
    master->ChangePages(1);
    EXPECT_EQ(master->Stars[0]->shownCount(), 2);
    EXPECT_EQ(master->Stars[1]->shownCount(), 0);
    // New pages since the last showing light the badge until the window is shown.
    master->CloseMasterWindow();
    status->MasterLevelLottery = 500;
    status->CurrentFinishedLevelIndex = 90;
    Enter(0);
    // The badge is not expected to change at once, so game time passes before each reading.
    Advance(0.6);
    EXPECT_TRUE(On(master->Sign));
    master->OpenMasterLevelWindow(false);
    Step();
    EXPECT_TRUE(Shown(master->NewLevelText));
    Advance(0.6);
    EXPECT_FALSE(On(master->Sign));
    // The map button shows from finished level 3 and hides in a level.
    master->ToggleMasterLevelUIButton(false);
    EXPECT_FALSE(master->MasterLevelUIButton->gameObject()->activeSelf());
    status->CurrentFinishedLevelIndex = 2;
    master->ToggleMasterLevelUIButton(true);
    EXPECT_FALSE(master->MasterLevelUIButton->gameObject()->activeSelf());
    status->CurrentFinishedLevelIndex = 3;
    master->ToggleMasterLevelUIButton(true);
    EXPECT_TRUE(master->MasterLevelUIButton->gameObject()->activeSelf());
}

TEST_F(MasterLevelUITest, ASecondWindowIsDestroyed) {
    auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("bootloader", false);
    ASSERT_TRUE(bundle);
    engine::Templates::Instantiate("masterlevelui");
    bundle->Unload(false);
    // The duplicate needs a frame to go away, so the count of one is checked only after it; the
    // first window must stay the Instance.
    Step();
    EXPECT_TRUE(log().Contains("Duplicate MasterLevelUI"));
    EXPECT_EQ(MasterLevelUI::Instance, master);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<MasterLevelUI>().size(), 1u);
}

}  // namespace
