#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class JACKPOT;
class PlayerMoneyManager;

// The free-coin pot on the daily-bonus panel: it fills over ten minutes from the last collection
// (the player record's last-gift time, so it fills while the game is closed) and pays 1000 coins,
// or, from the second collection on and with a video, 1000 times the jackpot's multiplier.
class IntervalLoot : public engine::Component {
  public:
    // Seconds between two collections and the coins of one.
    static constexpr int MaxSec = 600;
    static constexpr int MaxMoney = 1000;

    engine::Ref<engine::Image> BoxImage;
    engine::Ref<engine::Image> DisabledImage;
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::Image> BonusSign;
    engine::Ref<engine::UIPanel> PopUpWindow;
    engine::Ref<engine::UIPanel> DarkScreenElement;
    engine::Ref<engine::UIPanel> JACKPOTElement;
    engine::Ref<::JACKPOT> JACKPOT;
    engine::Ref<engine::Button> CollectButton_JACKPOT;
    engine::Ref<engine::Button> videoButton_JACKPOT;
    const engine::Sprite* purpleBtnSp = nullptr;
    engine::Ref<engine::Image> BtnBg;
    engine::Ref<engine::CanvasGroup> XImage;
    engine::Ref<engine::Image> XCount;
    engine::Ref<engine::GameObject> maxText;

    // Seconds until the pot is full; 0 or less when it is.
    static int TotalSecLeft();
    // The pot's coins for that many seconds left, and the countdown's text.
    static int PotCoins(int secLeft);
    static std::string TimeString(int secLeft);

    bool CanCollect();
    void OnShow();
    void OnHide() { _hidden = true; }
    void SyncTimer();
    void OnFocus() { SyncTimer(); }
    void UpdateTimerText();
    void UpdateCoinText();
    void ToggleCollectButton(bool toggle);
    void CollectCoinClick() { CollectCoin(false); }
    void CollectCoin(bool videoFail);
    void OnVideoClick();

    int totalSecLeft() const { return _totalSecLeft; }
    bool timerRunning() const { return _timerRunning; }
    bool hidden() const { return _hidden; }
    void SetHidden(bool hidden) { _hidden = hidden; }
    int multiple() const { return multiple_JACKPOT; }

  protected:
    void Start() override;
    // Back in front: the countdown re-reads the clock the pot kept counting on.
    void OnApplicationFocus(bool focused) override {
        if (focused) OnFocus();
    }

  private:
    engine::Routine StartTimer();
    engine::Routine AddMoney(bool X2, bool canX, bool videoFail);
    engine::Routine CollectCoin_x2(bool isFinish);
    void OnVideoDismissed();
    void OnVideoRewarded() { _rewarded = true; }
    void SetButtonsInteractable(bool on);

    int _totalSecLeft = MaxSec;
    bool _timerRunning = false;
    bool _hidden = true;
    int multiple_JACKPOT = 2;
    bool _rewarded = false;
    bool _spun = false;
    engine::Ref<PlayerMoneyManager> _playerMoneyMangerRef;
};
