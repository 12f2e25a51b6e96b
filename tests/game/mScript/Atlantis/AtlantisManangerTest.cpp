/*
 * Plays through the Atlantis menu by calling its click handlers directly, over a real island
 * scene. A test first sets the main game's progress with Progress, then marks Atlantis levels with
 * Pass, and then opens or redraws a view. The order matters because a view shows the progress it
 * finds when it is drawn. The level track, the article details and the jigsaw groups lead to one
 * shared start popup, which in turn launches a level through the scene transition.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/Atlantis/AtlantisLevelSelect.h"
#include "mScript/Atlantis/AtlantisMananger.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "tests/game/mScript/Level/IslandFixture.h"

namespace {

// The Atlantis menu made at boot, over the island. Island level counts: 20, 25, 25, ... (the first
// eight islands hold levels 1-200, the ninth 35 more).
class AtlantisManangerTest : public IslandFixture {
  protected:
    void SetUp() override {
        IslandFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the menu is used.
        if (HasFatalFailure()) return;
        menu = AtlantisMananger::Instance;
        ASSERT_NE(menu, nullptr);
        // The start popup may appear some time after the menu itself, so the fixture runs frames
        // until the pointer is set.
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(menu->atlantisLevelSelect); }));
    }
    ProgressionData& P() { return progress->playerProgresionData; }
    // Marks levels first to last, both included and counted from 1, while the array counts from 0.
    // A value of 1 is a plain pass and 2 a golden one.
    void Pass(int first, int last, int value = 1) {
        for (int n = first; n <= last; ++n)
            P().atlantisLevelProgress[static_cast<std::size_t>(n - 1)] = value;
    }
    bool ButtonShown(int i) const { return menu->playingLevelBtn[i]->gameObject()->activeSelf(); }
    std::string Label(int i) const { return menu->playingLevelText[i]->text(); }
    AtlantisLevelSelect* Start() const { return menu->atlantisLevelSelect.get(); }
    // The pulse is found by one tween name rather than by button, so this tells whether a pulse
    // runs at all, not on which pearl.
    bool PearlPulsing() const { return engine::Tween::IsTweening("playingLevelBtnPearl"); }

    AtlantisMananger* menu = nullptr;
};

TEST_F(AtlantisManangerTest, TheTrackShowsPlayableLevelsUpToTheLastWonIsland) {
    Progress(2, 1);  // islands 1 and 2 won: 45 levels
    ASSERT_EQ(P().GetAtlantisLevelMaxShowLevel(), 45);
    menu->Show();
    EXPECT_TRUE(menu->shown());
    EXPECT_EQ(menu->worldIndex, 0);
    // Level 1 is the first not passed, so it gets the current-level sprite (index 3) and the only
    // pearl checked as shown. The total of 200 counts the whole world, though just 45 levels are
    // playable.
    EXPECT_EQ(menu->firstIndexLevel, 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Label(i), std::to_string(i + 1));
    EXPECT_EQ(menu->playingLevelBtn[0]->sprite(), menu->playingLevelBtnSpites[3]);
    EXPECT_TRUE(menu->playingLevelBtnPearl[0]->gameObject()->activeSelf());
    EXPECT_FALSE(menu->playingLevelBtnPearl[1]->gameObject()->activeSelf());
    EXPECT_TRUE(PearlPulsing());
    EXPECT_EQ(menu->playingProcessText->text(), "COMPLETED 0/200");
    for (int k = 0; k < 4; ++k)
        menu->Right();
    // Four steps of ten lead from 1 to 41. The limit of 45 leaves five buttons on this page, and a
    // further Right has no page to go to. Lefts jumps to the first page at once instead of going
    // back by ten.
    EXPECT_EQ(menu->firstIndexLevel, 41);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ButtonShown(i), i < 5) << i;
    menu->Right();
    EXPECT_EQ(menu->firstIndexLevel, 41);
    menu->Lefts();
    EXPECT_EQ(menu->firstIndexLevel, 1);
    // A page of passed levels has no current level and no pulse; golden passes keep their look.
    Pass(1, 10);
    Pass(3, 3, 2);
    // The page has to be shown again for the new passes to appear: sprite 1 marks a plain pass,
    // sprite 2 a golden one.
    menu->PlayingShow(1);
    EXPECT_FALSE(PearlPulsing());
    EXPECT_EQ(menu->playingLevelBtn[0]->sprite(), menu->playingLevelBtnSpites[1]);
    EXPECT_EQ(menu->playingLevelBtn[2]->sprite(), menu->playingLevelBtnSpites[2]);
    // A page of -1 asks for the last page, here the one starting at 41, although the first level
    // not passed is 11.
    menu->PlayingShow(-1);
    EXPECT_EQ(menu->firstIndexLevel, 41);
    menu->Close();
    EXPECT_FALSE(PearlPulsing());
}

TEST_F(AtlantisManangerTest, ClosedWorldsShowTheirText) {
    struct Case {
        int wonIslands;
        int world;
        bool closed;
        std::string text;
    };
    const Case cases[] = {
        {8, 1, true, "Pass level 225 to unlock this space"},  // limit 200
        {9, 1, false, ""},                                    // limit 235
        {16, 2, true, "Pass level 550 to unlock this space"},
        {28, 3, true, "Space is being created!"},
        {28, 4, true, "Space is being created!"},
    };
    // The cases run in one menu, with wonIslands only rising, so each also checks that the text
    // and buttons of the case before are replaced. World 1 starts at level 201, which is beyond
    // the limit of 200 in the first case and within 235 in the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won " << c.wonIslands << " world " << c.world);
        Progress(c.wonIslands, 1);
        menu->PlayingMenu(c.world);
        EXPECT_EQ(menu->playingUnLockText->enabled(), c.closed);
        if (c.closed) {
            EXPECT_EQ(menu->playingUnLockText->text(), c.text);
            for (int i = 0; i < 10; ++i)
                EXPECT_FALSE(ButtonShown(i));
        } else {
            EXPECT_EQ(menu->firstIndexLevel, 201);
            EXPECT_EQ(Label(0), "201");
        }
    }
    // Every level of worlds 0 to 3 passed: the tab opens on world 4.
    Pass(1, 1400);
    menu->MenuPlayingClick();
    EXPECT_EQ(menu->worldIndex, 4);
}

TEST_F(AtlantisManangerTest, TheStartPopupPlaysFreeOnce) {
    Progress(2, 1);
    Pass(2, 2, 2);
    menu->Show();
    // The argument is the button's place on the page, so 1 means level 2 while the page starts at
    // level 1.
    menu->PlayingPlay(1);  // level 2, passed golden
    AtlantisLevelSelect* start = Start();
    ASSERT_TRUE(start->IsOpen());
    EXPECT_EQ(start->LevelText->text(), "2");
    EXPECT_EQ(start->topShell->sprite(), start->shellSprites[1]);
    Advance(0.5);
    // For the golden level Item1 is hidden and item2 sits in the middle. For the level not passed
    // both show, with item2 moved to x = 150. The half second lets the popup settle before
    // positions are read.
    EXPECT_FLOAT_EQ(start->item2Pos->anchoredPosition().x, 0.0f);
    EXPECT_FALSE(start->Item1->IsVisible());
    start->Close();
    menu->PlayingPlay(0);  // level 1, not passed
    EXPECT_EQ(start->topShell->sprite(), start->shellSprites[0]);
    Advance(0.5);
    EXPECT_FLOAT_EQ(start->item2Pos->anchoredPosition().x, 150.0f);
    EXPECT_TRUE(start->Item1->IsVisible());
    const float coins = status->CurrentMoney;
    start->PlayLevel();
    EXPECT_TRUE(start->_loadingLevel);
    EXPECT_FALSE(menu->shown());
    EXPECT_TRUE(transitor->isAtlantisLevel);
    // Level infos are counted from 0, so index 0 is Atlantis level 1.
    EXPECT_EQ(transitor->CurrentLevelInfo, AreaInfoManager::GetLevelInfo(0));
    // Once loading has begun, a second play and a close must both be ignored. The balance is
    // compared after them, so a charge by either call would show too.
    start->PlayLevel();
    start->Close();
    EXPECT_TRUE(start->IsOpen());
    EXPECT_FLOAT_EQ(status->CurrentMoney, coins);
    // After the scene change the menu makes a new start popup.
    ASSERT_TRUE(RunUntil(
        [&] { return engine::SceneManager::activeSceneName() == "level" && !transitor->LoadingScene(); }));
    // The pointer kept in start belongs to the popup of the scene before and must not be used from
    // here on.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(menu->atlantisLevelSelect); }));
}

TEST_F(AtlantisManangerTest, JigsawGroupsOfTenAndFive) {
    Progress(17, 1);  // islands 1-17 won
    struct Case {
        int article;
        int groups;
        int lastSize;
    };
    // An article's pieces are its island's levels: island 1 has 20, giving 10 + 10, and island 2
    // has 25, giving 10 + 10 + 5. Article 17 fills all five groups.
    const Case cases[] = {{1, 2, 10}, {2, 3, 5}, {17, 5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.article);
        menu->ShowDetail(c.article);
        ASSERT_TRUE(menu->allJigsaws->activeSelf());
        EXPECT_EQ(menu->detailBtnText->text(), "COLLAGE");
        int shown = 0;
        for (int g = 0; g < 5; ++g)
            shown += menu->jigsaws[g]->activeSelf();
        EXPECT_EQ(shown, c.groups);
        EXPECT_EQ(menu->jigsawTexts[c.groups - 1]->text(), c.lastSize == 10 ? "0/10" : "0/5");
    }
    // Island 2's third group (Atlantis levels 41-45): its first piece not passed, else its last.
    menu->ShowDetail(2);
    Pass(41, 42);
    // Group index 2 skips the island's first 20 pieces. Island 2 starts at level 21, so the group
    // starts at 41; with 41 and 42 passed, the next piece is 43.
    menu->CollectingDetailjigsawClick(2);
    EXPECT_EQ(Start()->LevelText->text(), "43");
    Pass(41, 45);
    menu->CollectingDetailjigsawClick(2);
    EXPECT_EQ(Start()->LevelText->text(), "45");
    // The detail is drawn again to pick up the passes. A complete group gets textColor2, an
    // untouched one textColor3.
    menu->ShowDetail(2);
    EXPECT_EQ(menu->jigsawTexts[2]->text(), "5/5");
    EXPECT_EQ(menu->jigsawTexts[2]->color(), menu->textColor2);
    EXPECT_EQ(menu->jigsawTexts[0]->color(), menu->textColor3);
}

TEST_F(AtlantisManangerTest, CollageWithEveryPieceAndExactly100Pearls) {
    Progress(3, 1);
    Pass(1, 20);  // every piece of article 1
    status->CurrentPear = 99;
    // With this flag false, the collecting tab counts as not visited yet and opens on article 0.
    status->FirstOpenAtlantis = false;
    menu->Show();
    menu->MenuCollectingClick();
    // The first visit selects the foreword.
    EXPECT_EQ(menu->DetailIndex, 0);
    EXPECT_EQ(menu->detailContent->text(), "story0");
    menu->CollectingDetailBtnClick();  // NEXT
    EXPECT_EQ(menu->DetailIndex, 1);
    // Pearls short: the start popup of Atlantis level 1 instead.
    menu->CollectingDetailBtnClick();
    EXPECT_EQ(Start()->LevelText->text(), "1");
    EXPECT_FALSE(P().GetAtlantisArticleAchieve(1));
    Start()->Close();
    status->CurrentPear = 100;
    menu->CollectingDetailBtnClick();
    // Pearls and the achievement are settled at the click, before the animation ends. Only the
    // display lags: the pearl text is still counting after 0.25 s and reaches 0 by 0.6 s.
    EXPECT_EQ(status->CurrentPear, 0);
    EXPECT_TRUE(P().GetAtlantisArticleAchieve(1));
    EXPECT_TRUE(menu->compoundRunning());
    Advance(0.25);
    EXPECT_NE(menu->pearlText->text(), "0");
    Advance(0.35);
    EXPECT_EQ(menu->pearlText->text(), "0");
    Advance(2.5);
    EXPECT_FALSE(menu->compoundRunning());
    EXPECT_FALSE(menu->aniPanel->activeSelf());
    EXPECT_EQ(menu->detailContent->text(), "story1");
    EXPECT_EQ(menu->detailBtnText->text(), "NEXT");
    EXPECT_EQ(menu->itemArticles[1]->color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(menu->completedText->text(), "COMPLETED 1/" + std::to_string(P().GetAtlantisArticleMaxIndex()));
}

TEST_F(AtlantisManangerTest, LockedArticlesSendThePlayerToTheNewestLevel) {
    Progress(2, 5);
    Enter(2);
    menu->Show();
    menu->MenuCollectingClick();
    menu->CollectingShow(0);
    menu->CollectingItemClick(3);
    EXPECT_TRUE(menu->itemCloses[3]->activeSelf());
    EXPECT_EQ(menu->detailBtnText->text(), "GO");
    // Islands 1 to 3 hold 20 + 25 + 25 = 70 levels, so article 3 opens after level 70.
    EXPECT_EQ(menu->detailContent->text(), "Pass level 70 to unlock this item");
    const std::string scene = engine::SceneManager::activeSceneName();
    menu->CollectingDetailBtnClick();
    EXPECT_FALSE(menu->shown());
    // The newest island is already on screen, so the menu closes and the character walks there
    // without a scene load.
    EXPECT_FALSE(transitor->LoadingScene());
    Advance(1.5);
    // The island on screen is the newest: the character goes to its fifth level.
    EXPECT_EQ(status->PlayerClickLevelIndex, 4);
    EXPECT_TRUE(island()->_levelSelectUI->IsOpen());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), scene);
    // Articles above 28 only say they are coming.
    menu->ShowDetail(29);
    EXPECT_EQ(menu->detailContent->text(), "Space is being created!");
    EXPECT_FALSE(menu->allJigsaws->activeSelf());
}

TEST_F(AtlantisManangerTest, PearlCountsAreShortenedAndArticlesPaddedTo94) {
    // Numbers below 10000 stay whole; above that, one decimal is kept and the rest cut off. 999999
    // shows the cut: rounding would give 1000.0K.
    const std::pair<int, std::string> cases[] = {{9999, "9999"},     {10000, "10.0K"},  {12345, "12.3K"},
                                                 {999999, "999.9K"}, {1000000, "1.0M"}, {1000000000, "1.0B"}};
    for (const auto& [p, shown] : cases)
        EXPECT_EQ(AtlantisMananger::PearlCountChange(p), shown) << p;
    EXPECT_GE(menu->articles.size(), 94u);
    EXPECT_EQ(menu->GetArticleSprite(0), "article0");
    EXPECT_EQ(menu->GetArticleSprite(93), "article93");
    // Indexes run from 0 to 93, so 94 is the first past the padded list and gives an empty name.
    EXPECT_EQ(menu->GetArticleSprite(94), "");
}

}  // namespace
