/*
 * Tests the button bar at the bottom right: when the Atlantis button appears, unlocks and opens
 * its window, and how scene changes, lifting and the bonus sign alter the bar. The fixture creates
 * the player records first and then the bar and the Atlantis window from bundle templates. Tests
 * edit the records directly and call the bar's own methods to make it read them again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/UI/BottomRightButtons.h"
#include "tests/support/Harness.h"

namespace {

class BottomRightButtonsTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* records = engine::GameObject::Create("Records");
        status = records->AddComponent<PlayerStatusData>();
        progress = records->AddComponent<PersistentData>();
        // Five areas give OpenAreas entries to lock and unlock.
        progress->playerProgresionData.areaList.resize(5);
        auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile("bootloader", false);
        ASSERT_TRUE(bundle);
        engine::Templates::Instantiate("bottomrightbuttons");
        engine::Templates::Instantiate("atlantismananger");
        // The bundle is released while the bar and the window made from it stay in use for the
        // whole test.
        bundle->Unload(false);
        bar = BottomRightButtons::Instance;
        ASSERT_NE(bar, nullptr);
        Step();
    }
    void OpenAreas(int last) {
        // Areas up to and including last are unlocked and the rest locked: with 2, areas 0, 1 and
        // 2 are open and 3 and 4 are not.
        auto& list = progress->playerProgresionData.areaList;
        for (int a = 0; a < static_cast<int>(list.size()); ++a)
            list[static_cast<std::size_t>(a)].Locked = a > last;
    }
    // A missing object counts as off, so a check for false does not prove that the object exists.
    bool On(const engine::Ref<engine::GameObject>& go) const { return go && go->activeSelf(); }

    PlayerStatusData* status = nullptr;
    PersistentData* progress = nullptr;
    BottomRightButtons* bar = nullptr;
};

TEST_F(BottomRightButtonsTest, TheAtlantisButtonShowsFromTheThirdIslandAndOpensFromLevel48) {
    OpenAreas(1);
    bar->ShowAtlantisBtn();
    EXPECT_FALSE(On(bar->atlantisLevelBtn));
    OpenAreas(2);
    // One level short: the button is there with its lock, and a click gives the message instead of
    // the window.
    status->CurrentFinishedLevelIndex = 47;
    bar->ShowAtlantisBtn();
    EXPECT_TRUE(On(bar->atlantisLevelBtn));
    EXPECT_TRUE(On(bar->atlantisLevelLock));
    bar->AtlantisBtnClick();
    EXPECT_TRUE(log().Contains("Pass level 48 to unlock ATLANTIS"));
    ASSERT_NE(AtlantisMananger::Instance, nullptr);
    EXPECT_FALSE(AtlantisMananger::Instance->shown());
    status->CurrentFinishedLevelIndex = 48;
    // The record alone does not move the lock in this test; the button is refreshed after each
    // change.
    bar->ShowAtlantisBtn();
    EXPECT_FALSE(On(bar->atlantisLevelLock));
    bar->AtlantisBtnClick();
    EXPECT_TRUE(AtlantisMananger::Instance->shown());
}

TEST_F(BottomRightButtonsTest, SceneChangesShowTheBarOffTheTableAndTheTasksButtonOnlyInTheNewUserPeriod) {
    status->newUserTask = true;
    bar->OnSceneChange(SceneType::AreaType);
    EXPECT_TRUE(bar->ButtonUI->IsVisible());
    EXPECT_TRUE(On(bar->newUserTaskBtn));
    bar->OnSceneChange(SceneType::LevelType);
    EXPECT_FALSE(bar->ButtonUI->IsVisible());
    EXPECT_FALSE(On(bar->newUserTaskBtn));
    // newUserTask is still true here, so it is the over flag that keeps the tasks button away.
    status->newUserTaskOver = true;
    bar->OnSceneChange(SceneType::WorldType);
    EXPECT_TRUE(bar->ButtonUI->IsVisible());
    EXPECT_FALSE(On(bar->newUserTaskBtn));
    // Windows lift the bar over their dark backdrops and let it go again.
    bar->LiftCanvas(true);
    auto* canvas = bar->GetComponent<engine::Canvas>();
    EXPECT_TRUE(canvas->overrideSorting());
    // The order counts only while overrideSorting is on, which is why both are checked.
    EXPECT_EQ(canvas->sortingOrder(), BottomRightButtons::kLiftOrder);
    bar->LiftCanvas(false);
    EXPECT_FALSE(canvas->overrideSorting());
    bar->ToggleBonusSign(true);
    EXPECT_TRUE(bar->BonusSign->gameObject()->activeSelf());
    bar->ToggleBonusSign(false);
    EXPECT_FALSE(bar->BonusSign->gameObject()->activeSelf());
}

}  // namespace
