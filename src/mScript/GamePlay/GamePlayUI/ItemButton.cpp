/*
 * Runs one booster button: it shows the count, spends a unit on a press, gives it back on cancel
 * and plays the hint. A press goes through OnClick, which takes the unit from the inventory, marks
 * the button with ShowUse and raises OnItemClick. Changes made elsewhere arrive through the two
 * inventory events and the hint event, each filtered by booster type. _inUse ties these paths
 * together, blocking hints and repeated use while a booster is marked. SetItem has to be called
 * first, since without an item presses and updates are ignored.
 */
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/DUtility/Events/EventRegister.h"
#include "mScript/GamePlay/GamePlayUI/LevelSelectMessagePanel.h"
#include "mScript/GamePlay/GamePlayUI/SpriteByRef.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Shop/Shop.h"
#include "mScript/UI/LevelSelect/LevelSelectUI.h"

InventoryManager* ItemButton::Inventory() const {
    // An inventory that was set explicitly wins over the global one. Listeners are attached only
    // in SetInventoryManager, so a button using the fallback can read and spend but isn't told of
    // later changes.
    if (_inventoryManagerRef) return _inventoryManagerRef.get();
    return InventoryManager::Instance;
}

void ItemButton::Start() {
    if (ClickButton) ClickButton->onClick.Add(this, &ItemButton::OnClick);
}

void ItemButton::OnEnable() {
    // Paired with OnDisable, so a disabled button receives no hint events.
    DUtility::Events::EventRegister::DEventStartListening<DUtility::Events::ShowItemHintEvent>(this);
}

void ItemButton::OnDisable() {
    DUtility::Events::EventRegister::DEventStopListening<DUtility::Events::ShowItemHintEvent>(this);
}

void ItemButton::OnDestroy() {
    if (InventoryManager* inventory = _inventoryManagerRef.get()) {
        // An id of 0 means no listener was added. If the inventory is already gone, there is
        // nothing to remove it from.
        if (_changeListener != 0) inventory->DataChanged.Remove(_changeListener);
        if (_inUseListener != 0) inventory->OnItemInUse.Remove(_inUseListener);
    }
    _changeListener = _inUseListener = 0;
}

void ItemButton::SetInventoryManager(InventoryManager* inventory) {
    // The old inventory is released first; otherwise its changes would keep reaching this button
    // after the swap.
    if (InventoryManager* old = _inventoryManagerRef.get()) {
        if (_changeListener != 0) old->DataChanged.Remove(_changeListener);
        if (_inUseListener != 0) old->OnItemInUse.Remove(_inUseListener);
    }
    _inventoryManagerRef = engine::Ref<InventoryManager>(inventory);
    _changeListener = _inUseListener = 0;
    // Passing null just detaches the button, and Inventory() then falls back to the global
    // instance.
    if (inventory == nullptr) return;
    _changeListener = inventory->DataChanged.Add(this, [this](ItemType t) { OnItemChange(t); });
    _inUseListener = inventory->OnItemInUse.Add(this, [this](ItemType t) { OnItemInUse(t); });
}

void ItemButton::SetItem(const ::Item& item) {
    // Stored before UpdateUI, which reads the type from it to look up the count.
    Item = item;
    UpdateUI();
    if (ItemSprite) ItemSprite->SetSprite(SpriteByRef(item.InGameIcon));
}

void ItemButton::UpdateUI() {
    InventoryManager* inventory = Inventory();
    if (!Item || inventory == nullptr) return;
    UpdateItemCount(inventory->GetItemCount(Item->Type));
}

void ItemButton::UpdateItemCount(int count) {
    // Exactly one of the two states shows: a count of 3 gives the count badge with "3", while 0 or
    // less gives UseSprite. The old number stays in the hidden badge.
    if (UseSprite) UseSprite->gameObject()->SetActive(count <= 0);
    if (ItemCountSprite) ItemCountSprite->gameObject()->SetActive(count > 0);
    if (count > 0 && ItemCountText) ItemCountText->SetText(std::to_string(count));
}

void ItemButton::AddItemCount(int amount) {
    InventoryManager* inventory = Inventory();
    if (!Item || inventory == nullptr) return;
    inventory->ChangeItem(Item->Type, amount);
    // The count is read back instead of computed, so the label shows what the inventory really
    // holds even if the change was refused.
    UpdateItemCount(inventory->GetItemCount(Item->Type));
}

void ItemButton::ChangeItemSprite(const std::string& sprite) {
    if (ItemSprite) ItemSprite->SetSprite(SpriteByRef(sprite));
}

bool ItemButton::CanCancel() const {
    const SceneTransitor* transitor = SceneTransitor::Instance();
    // Outside a level scene a booster can be taken back at any time. In a level, or with no
    // transitor, that holds only while the player is not in game, and missing status data counts
    // as not in game.
    if (transitor != nullptr && transitor->CurrentSceneType() != SceneType::LevelType) return true;
    return PlayerStatusData::Instance == nullptr || !PlayerStatusData::Instance->IsInGame;
}

void ItemButton::ShowUse(bool on) {
    // Must run before _inUse is set, because ToggleHinting returns early for a booster in use and
    // the hint would go on playing.
    if (on) ToggleHinting(false);
    if (InUseSprite) InUseSprite->gameObject()->SetActive(on);
    _inUse = on;
}

void ItemButton::Cancel() {
    InventoryManager* inventory = Inventory();
    if (!CanCancel() || !_inUse || !Item || inventory == nullptr) return;
    ShowUse(false);
    // Gives back the unit OnClick took: 3 drops to 2 on the press and returns to 3 here. The
    // _inUse test above prevents a second refund.
    inventory->ChangeItem(Item->Type, 1);
    inventory->ToggleItemInUse(Item->Type, false);
}

void ItemButton::ResetButton() {
    _active = true;
    ShowUse(false);
}

void ItemButton::TriggerCallBack() {
    // Raises the click again for a booster already marked, without spending another unit.
    if (_inUse && _callbackPass && Item) OnItemClick.Invoke(Item->Type);
}

void ItemButton::ToggleHinting(bool on) {
    // Repeated requests are dropped, so a running hint is not restarted.
    if (on == _hintTweenOn || _inUse) return;
    _hintTweenOn = on;
    if (on) {
        if (HintAnimation) HintAnimation->Play("Hint");
        return;
    }
    if (HintAnimation) HintAnimation->Stop();
    // Returns the button to normal size, whatever scale it had when the hint stopped.
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ItemButton::OnClick() {
    InventoryManager* inventory = Inventory();
    if (!Item || inventory == nullptr) return;
    // In the level-begin popup a new player reads about the booster instead ("LevelBegin-click"
    // "itemicon" is a report call without effect).
    if (auto* popup = engine::GameObject::FindObjectOfType<LevelSelectUI>()) {
        PersistentData* progress = PersistentData::Instance();
        // This check precedes the _active test, so the description opens even for an inactive
        // button. With no progress data the press is handled as usual.
        if (progress != nullptr && !progress->IsPlayed10()) {
            if (popup->messagePanel) popup->messagePanel->ShowPanel(*Item);
            return;
        }
    }
    if (!_active) return;
    // A second press on a marked booster is a request to take it back; where CanCancel refuses,
    // nothing happens.
    if (_inUse) {
        Cancel();
        return;
    }
    // The unit is spent here, before the button is marked. A refusal leaves the button unmarked
    // and offers a purchase instead.
    if (!inventory->ChangeItem(Item->Type, -1)) {
        // The purchase dialog uses a bought unit at once, through OnItemInUse.
        if (Shop::Instance) Shop::Instance->ShowInGamePurchaseUI(Item->Type);
        return;
    }
    // Marked first: a listener that marks the booster in use (the popup does) reaches OnItemInUse,
    // which must not raise the press a second time.
    ShowUse(true);
    // With _callbackPass off the unit is still spent and the button marked, but no click is
    // raised. TriggerCallBack can raise it once the flag is on.
    if (_callbackPass && OnItemClick.HasListeners()) OnItemClick.Invoke(Item->Type);
}

void ItemButton::OnItemChange(ItemType type) {
    // The event is raised with a type, and a button holding another booster ignores it.
    if (Item && Item->Type == type) UpdateUI();
}

void ItemButton::OnItemInUse(ItemType type) {
    // The _inUse test stops the echo of this button's own press, which OnClick has already marked.
    if (!Item || Item->Type != type || _inUse) return;
    ShowUse(true);
    // Raised whatever _callbackPass says: a bought booster is used at once.
    OnItemClick.Invoke(type);
}

void ItemButton::OnDEvent(DUtility::Events::ShowItemHintEvent e) {
    // Passing through ToggleHinting means a hint for a booster in use has no effect.
    if (Item && Item->Type == e.HintType) ToggleHinting(e.OnOff);
}

VI_TEMPLATE_COMPONENT(ItemButton, f.Field("ClickButton", &ItemButton::ClickButton);
                      f.Field("ItemCountText", &ItemButton::ItemCountText);
                      f.Field("ItemCountSprite", &ItemButton::ItemCountSprite);
                      f.Field("UseSprite", &ItemButton::UseSprite);
                      f.Field("InUseSprite", &ItemButton::InUseSprite);
                      f.Field("ItemSprite", &ItemButton::ItemSprite);
                      f.Field("HintAnimation", &ItemButton::HintAnimation));
