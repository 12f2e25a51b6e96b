/*
 * Checks how portraits are earned, browsed and chosen. Tests write progress and unlock flags, let
 * the portrait table work out which portraits are new, then drive the picker by page and cell and
 * read its widgets back. The table and the picker share the unlock flags in the player status,
 * which are indexed by portrait and not by cell: flag 34 is page 3, cell 0. Progress has to be in
 * place before a page is drawn, since drawing it is what turns a reached target into an unlocked
 * portrait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "mScript/FacebookManager.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/Settings/PortraitManager.h"
#include "mScript/UI/Settings/PortraitUI.h"
#include "tests/game/mScript/UI/Settings/SettingsFixture.h"

namespace {

class PortraitTest : public SettingsTest {
  protected:
    // Call it after OpenPicker, which is what brings the window into being.
    PortraitUI& Picker() { return *Settings().PortraitWindow; }
    PortraitManager& Table() { return *PortraitManager::instance; }
    // Opens the picker and lets its in-animation end (cell 0 is then selected).
    void OpenPicker() {
        Settings().ClickPortrait();
        Advance(1.0);
        // A failed assert leaves this helper but not the test that called it, which then runs on.
        ASSERT_TRUE(Settings().PortraitWindow);
    }
    void OpenPanelThenPicker() {
        OpenPanel();
        OpenPicker();
    }
    // Child k of a cell's portrait: 0 golden frame, 1 and 3 golden lock, 2 lock, 4 to 6 bar, 7 new.
    bool CellPart(int cell, int k) {
        // Reads the part's own switch, and the numbers depend on the child order in the cell's
        // template.
        return Picker().PortraitChild(cell)->transform()->GetChild(k)->gameObject()->activeSelf();
    }
    // An empty name for a missing image or sprite turns a crash into a plain mismatch.
    static std::string SpriteOf(engine::Image* image) {
        return image != nullptr && image->sprite() != nullptr ? image->sprite()->name : std::string();
    }
    // Every level of the area played for all its stars (won or not as asked).
    void AllStars(int area, bool won) {
        for (auto& level :
             Progress().playerProgresionData.areaList[static_cast<size_t>(area)].levelProgressionDatas) {
            level.Locked = false;
            level.Star = {true, true, true};
            if (won) level.WinningTimes = 1;
        }
    }
    int LevelsOf(int area) {
        return static_cast<int>(
            Progress().playerProgresionData.areaList[static_cast<size_t>(area)].levelProgressionDatas.size());
    }
    static bool Has(const std::vector<std::array<int, 2>>& list, int page, int index) {
        return std::find(list.begin(), list.end(), std::array<int, 2>{page, index}) != list.end();
    }
};

TEST_F(PortraitTest, ATargetReachedOnPageThreeLightsTheWayAndUnlocksWhenItsPageIsDrawn) {
    // Nothing but the two all-star portraits of areas 0 and 1 (page 3, cells 0 and 1) is new; 50 are
    // unlocked, so the count with the new ones is 52 (of "/52", as written).
    Status().PortraitIsUnLock.assign(53, true);
    // Flags 34 to 36 are cells 0 to 2 of page 3. Area 2 gets no stars, so flag 36 stays false and
    // serves as the locked case at the end; 53 - 3 gives the 50.
    Status().PortraitIsUnLock[34] = Status().PortraitIsUnLock[35] = Status().PortraitIsUnLock[36] = false;
    AllStars(0, false);
    AllStars(1, false);
    const auto fresh = Table().GetNewPortraits();
    EXPECT_EQ(fresh, (std::vector<std::array<int, 2>>{{3, 0}, {3, 1}}));
    Settings().CheckNewPortraits();
    EXPECT_TRUE(Active(Settings().signAnimation1.get()));

    OpenPicker();
    EXPECT_EQ(Picker().ProcessText->text(), "Collected:52/52");
    EXPECT_TRUE(Picker().LightRight->activeSelf());
    EXPECT_FALSE(Picker().LightLeft->activeSelf());
    // Opening on page 0 counts the new portraits but unlocks nothing yet; drawing page 3 does
    // that.
    EXPECT_FALSE(Status().PortraitIsUnLock[34]);
    Picker().NextPage();
    Picker().NextPage();
    // Still on page 2, one short of the new ones, so the light points right. It goes out on page 3
    // because nothing new lies on another page.
    EXPECT_TRUE(Picker().LightRight->activeSelf());
    Picker().NextPage();
    ASSERT_EQ(Picker().CurrentPage, 3);
    EXPECT_TRUE(Status().PortraitIsUnLock[34]);
    EXPECT_TRUE(Status().PortraitIsUnLock[35]);
    EXPECT_FALSE(Picker().LightRight->activeSelf());
    EXPECT_FALSE(Picker().LightLeft->activeSelf());
    // Cell 0 was selected with the page, which hides its mark; cell 1 keeps its own until chosen.
    EXPECT_FALSE(CellPart(0, 7));
    EXPECT_TRUE(CellPart(1, 7));
    for (int k : {1, 2, 3, 4, 5, 6})
        EXPECT_FALSE(CellPart(1, k)) << k;
    Picker().selectPortraitByIndex(1, false);
    EXPECT_FALSE(CellPart(1, 7));
    EXPECT_TRUE(Table().GetNewPortraits().empty());

    // A locked all-star portrait counts stars against three per level of its area.
    Picker().selectPortraitByIndex(2, false);
    // An area of 10 levels would read "0/30". The total is built from the level count, so the
    // check holds when levels are added.
    EXPECT_EQ(Picker().SliderText->text(), "0/" + std::to_string(3 * LevelsOf(2)));
    EXPECT_TRUE(CellPart(2, 4));
    EXPECT_TRUE(CellPart(2, 2));
    EXPECT_FALSE(CellPart(2, 1));
}

TEST_F(PortraitTest, AFastWinPortraitShowsZeroOfOneUntilAWinBeatsItsTime) {
    // Page 0, cell 12: finish a level within 120 s.
    const PortraitItem* item = Table().GetPortraitByPageAndIndex(0, 12);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->taskType, UnlockTaskType::finishTimer);
    ASSERT_EQ(item->param1, 120);
    Status().PortraitIsUnLock.assign(53, true);
    Status().PortraitIsUnLock[11] = false;
    Status().MinFinishTime = 1000;
    OpenPicker();
    Picker().selectPortraitByIndex(12, false);
    EXPECT_EQ(Picker().SliderText->text(), "0/1");
    EXPECT_FLOAT_EQ(Picker().SliderFill->fillAmount(), 0.0f);
    EXPECT_FALSE(Active(Picker().SetPortraitTransform.get()));
    Status().MinFinishTime = 120;
    // The limit is strict: 120 is not enough and 119 is. Once beaten, the process reads as the
    // full target of 120, not the 119 that was measured.
    EXPECT_TRUE(Table().GetNewPortraits().empty());
    Status().MinFinishTime = 119;
    EXPECT_EQ(Table().GetCurrentProcessByPageAndIndex(0, 12), 120);
    EXPECT_TRUE(Has(Table().GetNewPortraits(), 0, 12));
    // Its text stays "0/1" even once reached.
    Picker().selectPortraitByIndex(0, false);
    Picker().selectPortraitByIndex(12, false);
    EXPECT_EQ(Picker().SliderText->text(), "0/1");
}

TEST_F(PortraitTest, PagesWrapBothWays) {
    OpenPicker();
    ASSERT_EQ(Picker().CurrentPage, 0);
    Picker().LastPage();
    EXPECT_EQ(Picker().CurrentPage, 4);
    EXPECT_EQ(Picker().TitleText->text(), "Vantrel Master");
    Picker().NextPage();
    EXPECT_EQ(Picker().CurrentPage, 0);
    EXPECT_EQ(Picker().TitleText->text(), "The Journey Begins");
    // Page 4 has eight portraits: two rows, the cells beyond hidden.
    Picker().LastPage();
    int shown = 0;
    for (const auto& cell : Picker().PortraitButtons)
        if (cell && cell->gameObject()->activeSelf()) ++shown;
    EXPECT_EQ(shown, 8);
    EXPECT_FLOAT_EQ(Picker().ParentTransform->sizeDelta().y, 2 * PortraitUI::kRowHeight);
}

TEST_F(PortraitTest, AGoldenPortraitGivesTheHatEverywhereAndANormalOneTakesItOff) {
    Status().PortraitIsUnLock.assign(53, true);
    OpenPanelThenPicker();
    const PortraitItem* golden = Table().GetPortraitByPageAndIndex(0, 14);
    ASSERT_EQ(golden->portraitType, PortraitType::Golden);
    Picker().selectPortraitByIndex(14, false);
    EXPECT_TRUE(CellPart(14, 0));
    Picker().SetCurrentPortrait();
    EXPECT_EQ(Status().CurrentPortraitName, golden->portraitName);
    EXPECT_TRUE(Status().needHat);
    for (engine::Image* hat : {Settings().Hat1.get(), Settings().Hat2.get(), Picker().Hat.get()})
        EXPECT_TRUE(Active(hat));
    EXPECT_EQ(SpriteOf(Settings().UserPortrait1.get()), golden->portraitName);
    EXPECT_EQ(SpriteOf(Settings().UserPortrait2.get()), golden->portraitName);
    EXPECT_EQ(SpriteOf(Picker().Portrait.get()), golden->portraitName);
    Picker().selectPortraitByIndex(1, false);
    Picker().SetCurrentPortrait();
    // The hat flag is stored in the status, so choosing a normal portrait has to clear what the
    // golden one set.
    EXPECT_FALSE(Status().needHat);
    for (engine::Image* hat : {Settings().Hat1.get(), Settings().Hat2.get(), Picker().Hat.get()})
        EXPECT_FALSE(Active(hat));
}

TEST_F(PortraitTest, TheSocialSlotAsksForALoginUntilAPhotoComes) {
    Status().PortraitIsUnLock.assign(53, true);
    // FBSprite is static and outlives a test, so a photo left by an earlier one has to go first.
    FacebookManager::FBSprite.clear();
    // A photo before the picker exists reaches only the other pictures.
    Status().CurrentPortraitName = "53";
    // "53" is the social slot's portrait name, so with it chosen the menu takes the photo "1"
    // though no picker exists.
    PortraitUI::OnSocialPortrait("1");
    EXPECT_EQ(SpriteOf(Settings().UserPortrait1.get()), "1");
    // Choosing "2" takes the social slot out of use, which is why the later photo "5" leaves the
    // menu at "1".
    Status().CurrentPortraitName = "2";
    OpenPicker();
    Picker().selectPortraitByIndex(PortraitUI::kSocialCell, false);
    // The slot is unlocked, yet without a photo it offers the login and no way to choose it.
    EXPECT_TRUE(Active(Picker().LoginGo.get()));
    EXPECT_FALSE(Active(Picker().ReLoginGo.get()));
    EXPECT_FALSE(Active(Picker().SetPortraitTransform.get()));
    EXPECT_FALSE(Active(Picker().SliderTransform.get()));
    Picker().UpdateChoose("5");
    engine::GameObject* cell = Picker().PortraitChild(PortraitUI::kSocialCell);
    EXPECT_EQ(SpriteOf(cell->GetComponent<engine::Image>()), "5");
    EXPECT_TRUE(Active(Picker().SetPortraitTransform.get()));
    EXPECT_TRUE(Active(Picker().ReLoginGo.get()));
    EXPECT_FALSE(Active(Picker().LoginGo.get()));
    // Not the chosen slot: the menu keeps its portrait.
    EXPECT_EQ(SpriteOf(Settings().UserPortrait1.get()), "1");
}

TEST_F(PortraitTest, ClosingThePickerClosesTheOverlayEventAndMarksTheCountsStale) {
    OpenPanel();
    std::vector<std::string> events;
    Settings().OnDarkScreenClose.Add(Settings().gameObject(), [&] { events.push_back("close"); });
    Settings().ClickPortrait();
    Advance(1.0);
    EXPECT_FALSE(Visible(Settings().PlayerSettinsPanel));
    // Stale counts: the badge check after closing counts the games again.
    Table().needNewData = false;
    // 999 is a marker: if the caches were still held to be fresh, it would survive the close.
    Table().CachePlayTimes = Table().CacheWinTimes = 999;
    Picker().NextPage();
    Picker().Hide();
    Advance(1.0);
    // The panel and the picker both close, but the event comes once.
    EXPECT_EQ(events, std::vector<std::string>{"close"});
    EXPECT_NE(Table().CachePlayTimes, 999);
    EXPECT_NE(Table().CacheWinTimes, 999);
    // Closing puts the picker back to page 0 after the NextPage above.
    EXPECT_EQ(Picker().CurrentPage, 0);
    EXPECT_FALSE(Visible(Settings().DarkScreen));
}

TEST_F(PortraitTest, AnUnlockedAndChosenPortraitSurvivesARestart) {
    Status().PortraitIsUnLock.assign(53, true);
    Status().PortraitIsUnLock[34] = false;
    AllStars(0, true);
    OpenPicker();
    // Page 3 has to be drawn, as that sets flag 34; its portrait is then unlocked and can be
    // chosen.
    for (int i = 0; i < 3; ++i)
        Picker().NextPage();
    Picker().selectPortraitByIndex(0, false);
    Picker().SetCurrentPortrait();
    const std::string chosen = Table().GetPortraitByPageAndIndex(3, 0)->portraitName;
    Restart();
    EXPECT_EQ(Status().CurrentPortraitName, chosen);
    ASSERT_GE(Status().PortraitIsUnLock.size(), 53u);
    EXPECT_TRUE(Status().PortraitIsUnLock[34]);
    EXPECT_EQ(SpriteOf(Settings().UserPortrait1.get()), chosen);
}

TEST_F(PortraitTest, TheTableIsCheckedAtLoad) {
    ASSERT_EQ(Table().portraits.size(), 5u);
    std::vector<int> ids;
    for (const auto& [page, items] : Table().portraits)
        for (const PortraitItem& item : items)
            ids.push_back(item.id);
    // Sorted across pages, the ids must be exactly 1 to 53, so a gap or a repeat shows up as a
    // shifted value.
    std::sort(ids.begin(), ids.end());
    ASSERT_EQ(ids.size(), 53u);
    for (int i = 0; i < 53; ++i)
        EXPECT_EQ(ids[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(Table().GetPortraitByPageAndIndex(0, PortraitUI::kSocialCell)->portraitName, "53");

    // Three bad copies follow one good item: the same id 1 again, an id of 54 just past the range,
    // and an area 500 that does not exist. Page 7 is bad as well, so one item stays and at least
    // four errors are logged.
    PortraitItem good{1, "t", "1", "c", portraitType::Journey, UnlockTaskType::none, PortraitType::Normal, 0};
    PortraitItem twice = good;
    PortraitItem outside = good;
    outside.id = 54;
    PortraitItem noArea = good;
    noArea.id = 2;
    noArea.taskType = UnlockTaskType::finishIsland;
    noArea.param1 = 500;
    Table().SetPages({{0, {good, twice, outside, noArea}}, {7, {good}}});
    EXPECT_EQ(Table().getPortraitItemsByPage(0).size(), 1u);
    EXPECT_TRUE(Table().getPortraitItemsByPage(7).empty());
    EXPECT_GE(log().Count(engine::LogLevel::Error), 4u);
}

}  // namespace
