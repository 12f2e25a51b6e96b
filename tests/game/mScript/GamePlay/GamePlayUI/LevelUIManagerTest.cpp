/*
 * Checks the in-level display from three sides: static formatting and camera rules that need no
 * boot, prices and panels on a hand-built display, and the choice of the level background. The
 * price tests start from SetLevelCost, since the later prices are built on that cost, then report
 * each use with an Update call and read the label back. Item counts and the game state come from
 * the shared Status(), the level data from the SceneTransitor singleton, so a test sets them
 * before the call that depends on them. Delayed effects show only after Advance or StepFrames has
 * moved the clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "tests/game/foundation/BootFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// Wires a LevelUIManager by hand with just the labels, panels and button that the price tests
// need. A test that uses another row, such as ItemElement, has to add that panel itself before the
// call.
class LevelUIManagerTest : public BootTest {
  protected:
    // The boot and one step come before Status() is touched at the end. No frame runs between
    // adding the LevelUIManager and filling its fields, so it is wired by the time a test moves
    // the clock.
    void SetUp() override {
        BootTest::SetUp();
        Boot();
        Step();
        root = GameObject::Create<RectTransform>("LevelCanvas");
        root->AddComponent<engine::Canvas>();
        ui = root->AddComponent<LevelUIManager>();
        ui->UndoCostText = AddText("UndoCost");
        ui->AddCardCostText = AddText("AddCardCost");
        ui->UndoNumText = AddText("UndoNumText");
        // The badge is the count label's own object, so UndoNum->activeSelf() tells whether the
        // number itself is switched on.
        ui->UndoNum = engine::Ref<GameObject>(ui->UndoNumText->gameObject());
        ui->Add5CardNumText = AddText("Add5NumText");
        ui->Add5CardNum = engine::Ref<GameObject>(ui->Add5CardNumText->gameObject());
        ui->UndoElement = AddPanel("UndoElement");
        ui->AddCardElement = AddPanel("AddCardElement");
        ui->Add5CardButton = engine::Ref<engine::UIButton>(
            GameObject::Create<RectTransform>("Add5", ui->AddCardElement->transform())
                ->AddComponent<engine::UIButton>());
        ui->CostBg = engine::Ref<engine::Image>(
            GameObject::Create<RectTransform>("CostBg", root->transform())->AddComponent<engine::Image>());
        // Zero stock starts the tests on the paid path; an owned item would turn the price into
        // FREE.
        Status().Inventory[ItemType::Undo] = 0;
        Status().Inventory[ItemType::AddFive] = 0;
    }

    // Creates a label under the canvas. The overload without arguments further down creates
    // nothing: it reads the add-cards price.
    engine::Ref<engine::Text> AddText(const char* name) {
        return engine::Ref<engine::Text>(
            GameObject::Create<RectTransform>(name, root->transform())->AddComponent<engine::Text>());
    }
    engine::Ref<engine::UIPanel> AddPanel(const char* name) {
        auto* go = GameObject::Create<RectTransform>(name, root->transform());
        go->AddComponent<engine::Canvas>();
        return engine::Ref<engine::UIPanel>(go->AddComponent<engine::UIPanel>());
    }
    std::string UndoText() const { return ui->UndoCostText->text(); }
    std::string AddText() const { return ui->AddCardCostText->text(); }

    GameObject* root = nullptr;
    LevelUIManager* ui = nullptr;
};

// The pure rules need no boot.
class DisplayRulesTest : public engine::test::EngineTest {};

TEST_F(DisplayRulesTest, MoneyDisplayFormats) {
    const struct {
        float amount;
        const char* shown;
    } cases[] = {
        {0.0f, "FREE"},    {0.05f, "FREE"},    {-0.05f, "FREE"},   {0.1f, "0"},
        {100.0f, "100"},   {1500.0f, "1,500"}, {9999.0f, "9,999"}, {10000.0f, "10K"},
        {12500.0f, "12K"}, {13500.0f, "14K"},  {14499.0f, "14K"},  {2500000.0f, "2500K"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelUIManager::MoneyDisplay(c.amount), c.shown) << c.amount;
}

// One decimal is kept and the rest cut off: 999,999 reads 999.9K where rounding would give
// 1000.0K, and 1,299,999 reads 1.2M. Below 10,000 the digits have no separator, unlike
// MoneyDisplay, which writes 9,999.
TEST_F(DisplayRulesTest, PearlCountTruncates) {
    const struct {
        int pearls;
        const char* shown;
    } cases[] = {
        {0, "0"},          {9999, "9999"},    {10000, "10.0K"},      {123456, "123.4K"},   {999999, "999.9K"},
        {1000000, "1.0M"}, {1299999, "1.2M"}, {999999999, "999.9M"}, {1234567890, "1.2B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelUIManager::PearlCountChange(c.pearls), c.shown) << c.pearls;
}

TEST_F(DisplayRulesTest, CameraRuleKeepsWideScreensAndGrowsTallOnes) {
    EXPECT_FLOAT_EQ(LevelUIManager::CameraSizeFor(1920, 1080, 5.4f), 5.4f);
    EXPECT_FLOAT_EQ(LevelUIManager::CameraSizeFor(2560, 1080, 5.4f), 5.4f);
    EXPECT_NEAR(LevelUIManager::CameraSizeFor(1024, 768, 5.4f), 6.667f, 0.001f);
    EXPECT_NEAR(LevelUIManager::CameraSizeFor(1080, 1920, 5.4f), 15.802f, 0.001f);
}

// With a cost of 100 each paid undo adds 50, so the label runs 100, 150, 200. Owned items end that
// climb: the price rests at 50 and the next paid undo brings it to 50 + 50 = 100, not on to 250.
TEST_F(LevelUIManagerTest, UndoPriceGrowsByHalfTheCostAndRestsWhileItemsLast) {
    ui->SetLevelCost(100);
    EXPECT_EQ(UndoText(), "100");
    EXPECT_EQ(ui->GetUndoCost(), 100.0f);
    // The table reports each paid undo.
    ui->UpdateUndoCost(false);
    EXPECT_EQ(UndoText(), "150");
    ui->UpdateUndoCost(false);
    EXPECT_EQ(UndoText(), "200");

    // Two Undo items: the badge shows 2 and the price reads free, resting at half the cost.
    Status().Inventory[ItemType::Undo] = 2;
    // The toggle takes the count from the inventory, so the stock has to be set before this call.
    ui->ToggleUndoButton(true, false);
    EXPECT_EQ(ui->UndoNumText->text(), "2");
    EXPECT_TRUE(ui->UndoNum->activeSelf());
    EXPECT_EQ(UndoText(), "FREE");
    // The background behind the price goes with the FREE label and returns once there is a price
    // to pay.
    EXPECT_FALSE(ui->CostBg->gameObject()->activeSelf());
    // The last item used: the first paid undo costs the level cost again.
    Status().Inventory[ItemType::Undo] = 0;
    ui->UpdateUndoCost(false);
    EXPECT_EQ(UndoText(), "100");
    EXPECT_TRUE(ui->CostBg->gameObject()->activeSelf());
}

// The flag has to be set before SetLevelCost, because that call already writes the label: 1,000
// appears although the level cost is 100. A paid undo then leaves it at 1,000 where the normal
// rule would give 150.
TEST_F(LevelUIManagerTest, AtlantisUndoCostsAThousandWhateverTheRunningPrice) {
    SceneTransitor::Instance()->isAtlantisLevel = true;
    ui->SetLevelCost(100);
    EXPECT_EQ(UndoText(), "1,000");
    ui->UpdateUndoCost(false);
    EXPECT_EQ(ui->GetUndoCost(), 1000.0f);
    EXPECT_EQ(UndoText(), "1,000");
}

// The price starts at twice the cost and grows by one whole cost per paid add: 200, 300, 400. With
// true as second argument only the label lags; GetAddCardCost answers 300 at once, so the two
// differ for about a second.
TEST_F(LevelUIManagerTest, AddCardsPriceGrowsByTheCostShownASecondLater) {
    ui->SetLevelCost(100);
    EXPECT_EQ(AddText(), "200");
    ui->UpdateAddCardCost(false, true);
    EXPECT_EQ(ui->GetAddCardCost(), 300.0f);
    EXPECT_EQ(AddText(), "200");
    // The two advances bracket the delay: the old text still stands at 0.9 s, the new one is there
    // by 1.1 s.
    Advance(0.9);
    EXPECT_EQ(AddText(), "200");
    Advance(0.2);
    EXPECT_EQ(AddText(), "300");
    ui->UpdateAddCardCost(false, false);
    EXPECT_EQ(AddText(), "400");

    // Owned AddFive items: the plain FREE, the price resting at the cost, so the next paid add is 2c.
    Status().Inventory[ItemType::AddFive] = 1;
    ui->ToggleAddCard(true, false);
    EXPECT_EQ(AddText(), "FREE");
    EXPECT_EQ(ui->Add5CardNumText->text(), "1");
    Status().Inventory[ItemType::AddFive] = 0;
    ui->UpdateAddCardCost(false, false);
    EXPECT_EQ(AddText(), "200");
}

// The tutorial puts the price at 0 and remembers the old one. Its second call finds a price of 0;
// if it remembered that, the 300 would be lost and adding cards would stay free after the
// tutorial.
TEST_F(LevelUIManagerTest, AddCardsTutorialCalledTwiceKeepsTheFirstPrice) {
    ui->SetLevelCost(100);
    ui->UpdateAddCardCost(false, false);  // 300 after one paid add
    ui->ShowAddCardsTutorial();
    EXPECT_EQ(ui->GetAddCardCost(), 0.0f);
    EXPECT_EQ(AddText(), "FREE");
    // A price of 0 never grows.
    ui->UpdateAddCardCost(false, false);
    EXPECT_EQ(ui->GetAddCardCost(), 0.0f);
    // Skip shows the tutorial again before the free +5 was taken.
    ui->ShowAddCardsTutorial();
    // The table's own handler runs first, then the tutorial's: the remembered price comes back.
    ui->Add5CardButton->Invoke();
    EXPECT_EQ(ui->GetAddCardCost(), 300.0f);
    EXPECT_EQ(AddText(), "300");
    // The tutorial's listener is gone: a later tap changes nothing here.
    ui->UpdateAddCardCost(false, false);
    // A listener still attached would put the remembered 300 back over the 400 here.
    ui->Add5CardButton->Invoke();
    EXPECT_EQ(ui->GetAddCardCost(), 400.0f);
}

// Once the first hide has run its course the ItemElement reference itself tests false, so
// ToggleItemElement has to cope with an empty reference. Nothing is expected after the last two
// calls: they only have to return without failing.
TEST_F(LevelUIManagerTest, TopRightRowGoesForGoodWithItsFirstHide) {
    ui->ItemElement = AddPanel("ItemElement");
    ui->ToggleItemElement(true);
    Advance(1.0);
    ui->ToggleItemElement(false);
    Advance(1.0);
    EXPECT_FALSE(ui->ItemElement);
    // Later requests do nothing.
    ui->ToggleItemElement(true);
    ui->ToggleItemElement(false);
}

// PrepareUI runs as a coroutine that brings up the flagged rows and calls back once within the
// first half second. The game state is cleared only then, with the rows already up, so their going
// by 1.5 s shows that the state is looked at again after they appear.
TEST_F(LevelUIManagerTest, RowsShownAtTheStartGoAgainWhenTheLevelEndedWithinItsSecond) {
    ui->ItemElement = AddPanel("ItemElement");
    ui->LightningCardElement = AddPanel("Lightning");
    ui->WildCardElement = AddPanel("Wild");
    ui->TotemElement = AddPanel("Totem");
    for (auto* p : {&ui->ItemElement, &ui->LightningCardElement, &ui->WildCardElement})
        (*p)->Hide(true);
    ui->ShowTopRight = ui->ShowLightning = ui->ShowWild = true;
    int topRight = 0;
    Status().IsInGame = true;
    ui->StartRoutine(ui->PrepareUI([&] { ++topRight; }));
    Advance(0.5);
    EXPECT_TRUE(ui->ItemElement->IsVisible());
    EXPECT_TRUE(ui->LightningCardElement->IsVisible());
    EXPECT_TRUE(ui->WildCardElement->IsVisible());
    EXPECT_EQ(topRight, 1);
    Status().IsInGame = false;  // won at once
    Advance(1.0);
    EXPECT_FALSE(ui->ItemElement->IsVisible());
    EXPECT_FALSE(ui->LightningCardElement->IsVisible());
    EXPECT_FALSE(ui->WildCardElement->IsVisible());
    // The totem row was not hidden beforehand and has no Show flag set here, yet it must be gone
    // with the others.
    EXPECT_FALSE(ui->TotemElement->IsVisible());
}

TEST_F(LevelUIManagerTest, UsageBannerRunsOnlyItsOwnCallbackThenFreesTheRow) {
    ui->ItemUsageElemnt = AddPanel("ItemUsage");
    ui->ItemUsageElemnt->autoHideAfter = 1.0f;
    ui->ItemUsageText = AddText("ItemUsageText");
    auto* row = GameObject::Create("Row", root->transform())->AddComponent<ItemButtonController>();
    ui->ItemButtonController = row;
    int first = 0, second = 0;
    ui->ShowItemUsage(ItemType::Axe, [&] { ++first; });
    EXPECT_EQ(ui->ItemUsageText->text(), "Chop!!!");
    // A second banner before the first went out: the first callback is dropped.
    ui->ShowCardUsage(static_cast<CardType>(5), [&] { ++second; });
    EXPECT_EQ(ui->ItemUsageText->text(), "Unlock All Red!!!");
    Advance(2.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The level's background comes from its bundle, or the built-in one; a damaged bundle leaves the scene's.
class LevelBackgroundTest : public BootTest {
  protected:
    void SetUp() override {
        BootTest::SetUp();
        Boot();
        Step();
    }
    // Makes a new canvas and display for each case while reusing the one LevelInfo. The names and
    // CurrentLevelInfo are set before the component exists, so they are in place whenever the
    // display looks for its background.
    LevelUIManager* Build(const std::string& bundle, const std::string& sprite) {
        level.BGBundleName = bundle;
        level.BGname = sprite;
        // This hands over the address of the fixture's member, which outlives Build; a local
        // LevelInfo would be gone when Build returns, before the frames that load the background.
        SceneTransitor::Instance()->CurrentLevelInfo = &level;
        // Held until Build returns, so it spans both the creation of the objects and the fields
        // filled in after AddComponent.
        engine::GameObject::HierarchyBuild build;
        GameObject* canvas = GameObject::Create<RectTransform>("BG");
        canvas->AddComponent<engine::Canvas>();
        static_cast<RectTransform*>(canvas->transform())->SetSizeDelta({1920, 1080});
        GameObject* bg = GameObject::Create<RectTransform>("Background", canvas->transform());
        static_cast<RectTransform*>(bg->transform())->SetSizeDelta({1920, 1080});
        auto* ui = canvas->AddComponent<LevelUIManager>();
        ui->Background = bg->AddComponent<engine::Image>();
        // White plays the scene's own background: if Shown still returns it later, no bundle
        // sprite was applied.
        ui->Background->SetSprite(engine::Sprites::Get("White"));
        ui->bg1Object = GameObject::Create("bg1Object", canvas->transform());
        ui->bg1Object->SetActive(false);
        return ui;
    }
    std::string Shown(LevelUIManager* ui) const { return ui->Background->sprite()->name; }
    LevelInfo level;
};

// The order of the cases matters. The first reads the shipped bundles; before the second, the
// streaming path is switched to a folder that the test fills itself, and the later cases stay on
// it.
TEST_F(LevelBackgroundTest, BundleSpriteFallbackAndDamage) {
    LevelUIManager* ui = Build("bg3bundle", "bg3");
    StepFrames(3);
    EXPECT_EQ(Shown(ui), "bg3");
    EXPECT_FALSE(ui->bg1Object->activeSelf());

    // A downloadable background that is not on the device (a build without it): the first
    // background, and its decoration.
    const std::string shipped = engine::Paths::streamingAssetsPath();
    // The shipped path was read before the switch, as it is the source of the copy. bg1bundle is
    // copied so that the fallback can be found under the new path; bg2bundle is not, which makes
    // it the absent one.
    const std::string streaming = dataDir() + "/streaming";
    std::string bg1;
    ASSERT_TRUE(engine::Files::ReadAllText(shipped + "/bg1bundle", bg1));
    ASSERT_TRUE(engine::Files::WriteAllText(streaming + "/bg1bundle", bg1));
    engine::Paths::SetStreamingAssetsPath(streaming);
    ui = Build("bg2bundle", "bg2");
    StepFrames(3);
    EXPECT_EQ(Shown(ui), "bg1");
    EXPECT_TRUE(ui->bg1Object->activeSelf());

    // A damaged bundle file: the scene's background stays.
    ASSERT_TRUE(engine::Files::WriteAllText(streaming + "/bg3bundle", "not a bundle"));
    // Unlike bg2bundle this file is present but unreadable, and that case must not lead to bg1:
    // the sprite stays White and a warning names the bundle.
    ui = Build("bg3bundle", "bg3");
    StepFrames(3);
    EXPECT_EQ(Shown(ui), "White");
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Level background bundle unreadable: bg3bundle"));

    // No names: nothing happens.
    ui = Build("", "");
    StepFrames(3);
    EXPECT_EQ(Shown(ui), "White");
}

}  // namespace
