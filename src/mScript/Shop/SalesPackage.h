#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/PlayerData/ItemBundle.h"
#include "mScript/Shop/SalesType.h"
#include "platform/store/StoreTypes.h"

// One offer page: its countdown and its price tiers, each bought through a store-purchase button.
// A bought tier's items are added at once and its coins credited at once; the reward popup shows
// the tier and its coin burst is only the picture of that.
class SalesPackage : public engine::Component {
  public:
    engine::Ref<engine::Text> TimerText;
    static constexpr int TotalSec = 18000;
    engine::Event<> OnShowEvent;
    engine::Event<> OnCloseEvent;
    engine::Event<> OnSaleFinish;
    static constexpr float growth = 1.1f;
    std::string Description;
    engine::Ref<engine::UIPanel> PackageUIElemnt;
    engine::Ref<engine::RectTransform> ExitElement;
    int CurrentTime = 0;
    ::SalesType SalesType = ::SalesType::None;
    std::vector<ItemBundle> ItemBundles;
    int CurrentIndex = 0;

    void Show(bool showAnimation);
    void Purchase(int tier);
    void Close();
    void SetCurrentTIme(int time);
    void SetID(int tier) { CurrentIndex = tier; }
    void ToggleCounting(bool onOff) { _counting = onOff; }
    void ShrinkToFit();
    void ClearAction();
    void PurchaseFailed(platform::FailedOrder order);
    void PurchaseToLog(platform::ConfirmedOrder order);
    void RefreshTime();
    void UpdateTimer();
    // "hh:mm:ss" from one hour up, "mm:ss" below.
    static std::string PageTime(int seconds);

    bool shown() const { return _shown; }
    bool counting() const { return _counting; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

  private:
    void OnShow();
    engine::Routine Countdown();

    bool _counting = false;
    bool _shown = false;
    engine::RoutineHandle _countdown;
};
