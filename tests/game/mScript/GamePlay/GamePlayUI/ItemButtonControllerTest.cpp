/*
 * Tests the row of three booster buttons, in a level's start popup and outside it. The controller
 * assigns an item to each button from the level's needed boosters and the kind of level, and the
 * buttons then handle presses, hints and their own in-use mark. Counts and in-use flags live in
 * the shared inventory, while the scene transitor and the player status decide what a press may
 * do. Once a level starts, the controller fires the chosen buttons one after another and then
 * calls back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/RectTransform.h"
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"
#include "mScript/GamePlay/GamePlayUI/ItemButtonController.h"
#include "mScript/GamePlay/GamePlayUI/LevelSelectMessagePanel.h"
#include "mScript/GamePlay/MainGamePlay/InGameTimer.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"
#include "tests/game/mScript/Level/TableFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// A booster row of three bare buttons in the booted game (the island is the scene).
class ItemButtonControllerTest : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        OpenIsland();
        inventory = InventoryManager::Instance;
        ASSERT_NE(inventory, nullptr);
        GameObject* go = GameObject::Create<RectTransform>("Row");
        for (int i = 0; i < 3; ++i) {
            GameObject* holder = GameObject::Create<RectTransform>("Holder", go->transform());
            // Each button gets a parent with a panel of its own, because the popup layout slides
            // the holder and not the button.
            holder->AddComponent<engine::UIPanel>();
            GameObject* b = GameObject::Create<RectTransform>("Button", holder->transform());
            buttons.push_back(b->AddComponent<ItemButton>());
        }
        row = go->AddComponent<ItemButtonController>();
        for (ItemButton* b : buttons)
            row->ItemButtons.emplace_back(b);
        for (ItemButton* b : buttons)
            b->SetInventoryManager(inventory);
    }
    // Turns the row into text that can be compared at once: the item name or a dash, then its
    // marks, as in \"ThirtySecond used\".
    std::vector<std::string> Row() const {
        std::vector<std::string> out;
        for (ItemButton* b : buttons) {
            std::string s = b->Item ? ItemTypeName(b->Item->Type) : "-";
            if (!b->gameObject()->activeSelf()) s += " hidden";
            if (b->InUse()) s += " used";
            out.push_back(s);
        }
        return out;
    }

    InventoryManager* inventory = nullptr;
    ItemButtonController* row = nullptr;
    std::vector<ItemButton*> buttons;
};

TEST_F(ItemButtonControllerTest, TheRowByNeededBoostersMasterAndAtlantis) {
    using V = std::vector<std::string>;
    // Set in the inventory before any row is built, so every row that contains this booster must
    // show it as used.
    inventory->ToggleItemInUse(ItemType::ThirtySecond, true);
    struct Case {
        std::vector<ItemType> needed;
        bool master, atlantis;
        V expect;
    };
    // Needed boosters fill the row from the left and the standard ones take what is left: with Axe
    // needed, DoubleCombo and ThirtySecond move one place right and RevealAll drops out. Atlantis
    // levels fill up with Photoscope and RevealAll. The first button is hidden on master levels,
    // and on Atlantis levels that need nothing.
    const std::vector<Case> cases = {
        {{}, false, false, {"DoubleCombo", "ThirtySecond used", "RevealAll"}},
        {{ItemType::Axe}, false, false, {"Axe", "DoubleCombo", "ThirtySecond used"}},
        {{ItemType::Axe, ItemType::Hammer, ItemType::Sunshine}, false, false, {"Axe", "Hammer", "Sunshine"}},
        {{ItemType::Axe}, true, false, {"Axe hidden", "ThirtySecond used", "RevealAll"}},
        {{}, false, true, {"DoubleCombo hidden", "Photoscope", "RevealAll"}},
        {{ItemType::Axe}, false, true, {"Axe", "Photoscope", "RevealAll"}},
        {{ItemType::Axe, ItemType::Hammer}, false, true, {"Axe", "Hammer", "Photoscope"}},
        {{ItemType::Axe, ItemType::Hammer, ItemType::Sunshine}, false, true, {"Axe", "Hammer", "Sunshine"}},
    };
    for (const Case& c : cases) {
        // The buttons are reused, so a hidden button or a used mark from the previous case would
        // otherwise show up in this one.
        for (ItemButton* b : buttons) {
            b->gameObject()->SetActive(true);
            b->ResetButton();
        }
        LevelInfo level;
        level.levelIndex = 7;
        level.ItemNeeded = c.needed;
        // The Atlantis state is read from the transitor, not passed in, so it must be set before
        // the row is built.
        transitor->isAtlantisLevel = c.atlantis;
        row->SetButtons(&level, c.master, false);
        EXPECT_EQ(Row(), c.expect) << c.needed.size() << " master " << c.master << " atlantis " << c.atlantis;
    }
    transitor->isAtlantisLevel = false;
    // More than three: a warning and the row as it was.
    const V before = Row();
    LevelInfo four;
    four.levelIndex = 7;
    four.ItemNeeded = {ItemType::Axe, ItemType::Hammer, ItemType::Sunshine, ItemType::RevealAll};
    row->SetButtons(&four, false, false);
    // The count is checked before any button is touched, so a level with four boosters leaves no
    // half-changed row.
    EXPECT_EQ(Row(), before);
    EXPECT_EQ(log().CountOf("Invalid Item Count of 4 in level Level7"), 1);
}

TEST_F(ItemButtonControllerTest, ThePopupsMasterRowSlidesInBesideTheHiddenFirstButton) {
    LevelInfo level;
    // The last argument selects the popup layout, the only one in these tests that moves the
    // holders.
    row->SetButtons(&level, true, true);
    auto* holder1 = buttons[1]->transform()->parent()->gameObject()->GetComponent<engine::UIPanel>();
    auto* holder2 = buttons[2]->transform()->parent()->gameObject()->GetComponent<engine::UIPanel>();
    EXPECT_EQ(holder1->slide, engine::UIPanel::Slide::Custom);
    EXPECT_FLOAT_EQ(holder1->customStartPosition.x, -160.0f);
    EXPECT_FLOAT_EQ(holder2->customStartPosition.x, -93.0f);
    // A normal level must undo the custom slide, since the same holders serve both kinds.
    row->SetButtons(&level, false, true);
    EXPECT_EQ(holder1->slide, engine::UIPanel::Slide::None);
}

TEST_F(ItemButtonControllerTest, APopupPressBeforeLevelTenExplainsAndTakesNothing) {
    inventory->ChangeItem(ItemType::DoubleCombo, 2);
    LevelInfo level;
    row->SetButtons(&level, false, true);
    GameObject* popup = GameObject::Create<RectTransform>("UIE - LevelSelect");
    auto* popupUI = popup->AddComponent<LevelSelectUI>();
    GameObject* info = GameObject::Create<RectTransform>("MessagePanel", popup->transform());
    auto* panelUI = info->AddComponent<engine::UIPanel>();
    // Starts hidden, so the panel can only be visible later because the press opened it.
    panelUI->startHidden = true;
    auto* message = info->AddComponent<LevelSelectMessagePanel>();
    popupUI->messagePanel = engine::Ref<LevelSelectMessagePanel>(message);
    Step();
    // The explanation depends on this flag; with it set, the press would be testing something
    // else.
    ASSERT_FALSE(Persistent().IsPlayed10());
    buttons[0]->OnClick();
    Step();
    EXPECT_TRUE(message->PanelUI->IsVisible());
    EXPECT_EQ(inventory->GetItemCount(ItemType::DoubleCombo), 2);
    EXPECT_FALSE(buttons[0]->InUse());
}

TEST_F(ItemButtonControllerTest, AChosenBoosterComesBackOnTheMapButNotDuringALevel) {
    inventory->ChangeItem(ItemType::RevealAll, 1);
    LevelInfo level;
    row->SetButtons(&level, false, false);
    ItemButton* reveal = buttons[2];
    reveal->OnClick();
    ASSERT_TRUE(reveal->InUse());
    // Marks the booster in the inventory as well, so that giving it back has a flag to clear
    // there.
    inventory->ToggleItemInUse(ItemType::RevealAll, true);
    // In a running level a second press does nothing.
    transitor->ChangeType(SceneType::LevelType);
    status->IsInGame = true;
    reveal->OnClick();
    // The first press had already taken the only RevealAll, so the count stays 0 and the booster
    // is neither returned nor taken twice.
    EXPECT_TRUE(reveal->InUse());
    EXPECT_EQ(inventory->GetItemCount(ItemType::RevealAll), 0);
    // On the map it gives the booster back and clears the mark.
    transitor->ChangeType(SceneType::AreaType);
    status->IsInGame = false;
    reveal->OnClick();
    EXPECT_FALSE(reveal->InUse());
    EXPECT_EQ(inventory->GetItemCount(ItemType::RevealAll), 1);
    EXPECT_FALSE(inventory->IsItemInUse(ItemType::RevealAll));
}

TEST_F(ItemButtonControllerTest, ChosenBoostersFireTwoSecondsApartButNotTheFreeOne) {
    LevelInfo level;
    row->SetButtons(&level, false, false);
    buttons[0]->ShowUse(true);
    buttons[1]->ShowUse(true);
    buttons[2]->ShowUse(true);
    // The free booster is skipped and takes up no time, so RevealAll follows DoubleCombo after two
    // seconds, not four.
    inventory->randomItem = ItemType::ThirtySecond;  // the level's free booster, button 1
    std::vector<std::pair<std::string, float>> fired;
    for (ItemButton* b : buttons)
        b->OnItemClick.Add(row,
                           [&](ItemType t) { fired.emplace_back(ItemTypeName(t), engine::Time::time()); });
    const float start = engine::Time::time();
    float done = -1.0f;
    row->StartRoutine(row->TriggerCallback([&] { done = engine::Time::time(); }));
    Advance(6.0);
    inventory->randomItem = ItemType::None;
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].first, "DoubleCombo");
    EXPECT_EQ(fired[1].first, "RevealAll");
    EXPECT_NEAR(fired[0].second - start, 0.0f, 0.02f);
    EXPECT_NEAR(fired[1].second - start, 2.0f, 0.05f);
    // The wait also follows the last booster: fired at 0 and 2 s, done at 4 s.
    EXPECT_NEAR(done - start, 4.0f, 0.05f);
    // None chosen: the callback at once.
    for (ItemButton* b : buttons)
        b->ResetButton();
    bool now = false;
    row->StartRoutine(row->TriggerCallback([&] { now = true; }));
    // No frame has run since the start, so the callback came from within StartRoutine itself.
    EXPECT_TRUE(now);
}

TEST_F(ItemButtonControllerTest, OnlyTheButtonOfTheHintedBoosterPulsesAndNotWhileInUse) {
    LevelInfo level;
    level.ItemNeeded = {ItemType::Axe};
    row->SetButtons(&level, false, false);
    // The event reaches all the buttons, and each compares the booster with its own item.
    DUtility::Events::ShowItemHintEvent::Trigger(ItemType::Axe, true);
    EXPECT_TRUE(buttons[0]->Hinting());
    EXPECT_FALSE(buttons[1]->Hinting());
    // Choosing the booster stops a pulse that is already running, and the second trigger shows
    // that a new hint cannot start one.
    buttons[0]->ShowUse(true);
    EXPECT_FALSE(buttons[0]->Hinting());
    DUtility::Events::ShowItemHintEvent::Trigger(ItemType::Axe, true);
    EXPECT_FALSE(buttons[0]->Hinting());
    // A button without an item ignores presses and hints.
    buttons[1]->Item.reset();
    buttons[1]->OnClick();
    EXPECT_FALSE(buttons[1]->InUse());
}

}  // namespace
