#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/PlayerData/ItemType.h"
#include "mScript/Shop/ShopItem.h"
#include "mScript/Shop/ShopItemBundle.h"

class PlayerMoneyManager;
class InventoryManager;
namespace platform {
class StoreButton;
}

// Buys things for the player: the item purchase dialog (boosters for coins; the Photoscope also for
// pearls or a video), the grant of a store product, the guard over store-purchase buttons, and the
// ways to the not-enough-coins window and the store. One object, kept across scenes.
class Shop : public engine::Component {
  public:
    static Shop* Instance;

    engine::Event<> OnShopOpen;
    engine::Event<> OnShopClose;
    engine::Event<> OnShopUIOpen;
    engine::Event<> ONShopUIClose;

    engine::Ref<engine::UIPanel> CoinPurchaseUI;
    engine::Ref<engine::UIPanel> DarkScreenUI;
    std::vector<engine::Ref<engine::Image>> InGameItemImages;
    std::vector<ShopItem> CoinItems;
    engine::Ref<engine::Text> ShopItemName;
    engine::Ref<engine::Text> ShopItemDescription;
    engine::Ref<engine::UIPanel> PopUpElement;
    engine::Ref<engine::UIPanel> NotNetworkElement;
    engine::Ref<engine::GameObject> OnPurchasing;
    engine::Ref<engine::UIPanel> NotAdElement;
    engine::Ref<engine::UIPanel> NotPearlsElement;
    engine::Ref<engine::GameObject> defaultBtn;
    engine::Ref<engine::GameObject> periscopeBtn;
    bool FlurryStatus = false;

    // The Photoscope's fixed prices.
    static constexpr float kPhotoscopeCoins = 10000.0f;
    static constexpr int kPhotoscopePearls = 1000;
    // Seconds the spinner shows when the store does not answer.
    static constexpr float kPurchasingTimeout = 3.0f;

    PlayerMoneyManager* MoneyManager();
    InventoryManager* InventoryManagerRef();

    void ShowInGamePurchaseUI(ItemType itemType);
    void ShowInGamePurchaseInBackPack(ItemType itemType);
    void OpenInGamePurchase(ItemType itemType);
    void OpenInGameUI();
    void CloseInGameUI();
    void PurchaseCoinItem(int tier);
    void PurchaseCoinPhotoscope();
    void PurchasePearlPhotoscope();
    void WatchVideoPhotoscope();
    void PurchaseWithCoin(const ShopItem* item, std::function<void()> successCallback,
                          std::function<void()> failCallback);
    void PurchaseWithMoney(const ShopItemBundle* itemBundle);
    void SetIAP(platform::StoreButton* button);
    void ShowMoneyPopUp();
    void OpenShopUIWithMoneyTab();
    void CloseMoneyPopUp();
    void ShowNotNetWork();
    void CloseNotNetWork();
    void ShowPurchasing(bool b);
    void SendShopOpenMessage();
    void SendShopCloseMessage();
    void SendShopUIMessage(bool openOrClose);

    ItemType currentCoinPurchaseType() const { return _currentCoinPurchaseType; }
    bool consumeItem() const { return _consumeItem; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ConsumeStep();
    void SetDialogInput(bool on);
    void OnPhotoscopeVideoDismissed();
    void OnPhotoscopeVideoReward();
    void OnNotCoinWindowHidden();
    void ReportFailure();
    engine::Routine FlurryTicker();

    engine::Ref<PlayerMoneyManager> _moneyManager;
    engine::Ref<InventoryManager> _inventoryManager;
    ItemType _currentCoinPurchaseType = ItemType::None;
    bool _consumeItem = false;
    // The dialog that ShowMoneyPopUp hid still owes its close.
    bool _closeOwed = false;
    bool _owedListening = false;
};
