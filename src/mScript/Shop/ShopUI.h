#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "mScript/PlayerData/ItemType.h"
#include "mScript/PlayerData/SingleItem.h"
#include "mScript/Shop/ShopItemBundle.h"

class PlayerMoneyManager;
class RewardCard;
class ScrollRectEx;

// The store window: coin bags and item packs for real money, made in the scene from bundle "daily"
// ("shopui", or "shopui_new" for the newer layout) the first time it is opened there.
class ShopUI : public engine::Component {
  public:
    bool isNew = false;
    static ShopUI* Instance;
    engine::Ref<engine::UIPanel> ShopUIElement;
    engine::Ref<engine::UIPanel> SingleItemPurchaseUI;
    engine::Ref<RewardCard> SingleItemCard;
    std::vector<engine::Ref<engine::LayoutElement>> layoutElements;
    std::vector<engine::Ref<engine::GameObject>> needHide;
    std::vector<engine::Ref<engine::GameObject>> MoreObjs;
    std::vector<engine::Ref<engine::RectTransform>> needMoveItemIcon;
    std::vector<engine::Ref<engine::RectTransform>> NeedMoveText;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<ScrollRectEx> scrollRectEx;

    // Both arguments are ignored: the window opens as its template is laid out.
    void Show(bool showSale, ItemType selectType);
    void Hide();
    void ShowMore(bool toShowMore);
    void ShowSingleItemPurchaseSuccess(const ShopItemBundle* bundle);
    void ShowBundlePurchaseSuccess(const ShopItemBundle* bundle);
    static std::vector<SingleItem> TransferToSingleItems(const std::vector<ShopItem>* items);
    void Select(int index) { (void)index; }
    void RefreshSalespackage() {}

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnShown();
    void OnHidden();
    void SetScrolling(bool on);
    void PurchaseSuccess(const ShopItemBundle* bundle);

    engine::Ref<PlayerMoneyManager> _playerMoneyManager;
};
