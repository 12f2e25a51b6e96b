#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The window every failed coin payment opens, inside the daily-bonus panel: collect the free-coin
// pot (plain, or multiplied by a video and the jackpot), watch a video of the video bonus, open
// the store, or close, which leads to the store's coin offers.
class NotCoinWindow : public engine::Component {
  public:
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::GameObject> IntervalButton;
    engine::Ref<engine::GameObject> IntervalVideoButton;
    engine::Ref<engine::GameObject> IntervalDisabledButton;
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::Image> BtnBg;
    const engine::Sprite* purpleBtnSp = nullptr;
    engine::Ref<engine::CanvasGroup> XImage;
    engine::Ref<engine::Image> XCount;
    // The multiplier badges: counts[m - 2] shows multiplier m.
    std::vector<const engine::Sprite*> counts;
    engine::Ref<engine::UIPanel> uIElement;

    void Show();
    void Hide();
    void CollectCoin();
    void OnVideoClick();
    void WatchVideo();
    void OpenShop();
    void Close();
    void UpdateCoinText(int _totalSecLeft);
    void UpdateTimerText(int _totalSecLeft);

    // The badge of multiplier m (kept within the badges there are); null without badges.
    const engine::Sprite* Badge(int m) const;
    int multiple() const { return multiple_JACKPOT; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine Timer();
    engine::Routine VideoCollect(bool rewarded);
    engine::Routine PayOut(bool X2);
    void ShowCollectButtons();
    void ResetBadge();
    void SetInput(bool on);
    void CloseWindow();
    void OnVideoDismissed() { StartRoutine(VideoCollect(_rewarded)); }
    void OnVideoRewarded() { _rewarded = true; }

    int multiple_JACKPOT = 2;
    bool _rewarded = false;
    bool _spun = false;
};
