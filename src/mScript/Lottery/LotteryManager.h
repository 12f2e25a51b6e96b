#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "mScript/Lottery/LotteryItemBundle.h"
#include "mScript/Lottery/LotteryTable.h"
#include "mScript/PlayerData/ItemType.h"

class LotteryCard;
class PlayerMoneyManager;
class InventoryManager;
class TutorialBannerAni;

// The treasure-card lottery: the player turns cards and keeps what they show until the ghost turns
// up (never in the first SafeTimes picks); then the rest are shown, a video may double the
// winnings, and they are paid with fly effects. One canvas ("lotterycanvas") per lottery.
class LotteryManager : public engine::Component {
  public:
    float mutifier = 1.0f;
    ::LotteryTable LotteryTable;
    int SafeTimes = 5;
    float EndWaitTime = 1.0f;
    float WaitForFallAnimation = 0.5f;
    float RewardTime = 0.15f;
    engine::Ref<engine::UIPanel> LotteryUI;
    engine::Ref<engine::UIPanel> LotteryBanner;
    engine::Ref<engine::UIPanel> DoubleWindow;
    engine::Ref<engine::UIPanel> DarkScreen;
    engine::Ref<TutorialBannerAni> TutorialBanner;
    engine::Ref<engine::Button> SkipTutorialButton;
    std::string GhostSprite = "LotteryCardGhost";
    std::shared_ptr<LotteryItemBundle> EndBundle;
    std::vector<engine::Ref<LotteryCard>> LotteryCards;
    engine::Event<> OnLotteryFinish;
    int CoinTier1BreakPoint = 1000;
    // Where the coin burst starts (the map's box picture).
    engine::Ref<engine::Transform> boxPos;

    void HandleItemBundleClick(LotteryCard* card);
    void WatchVideo();
    void CloseDoubleWindow();
    void OnFnishVideo();
    void RefreshMutifier();
    void SetLooks(LotteryCard* card, ItemType type, int count);
    engine::Routine EndAll();
    void EndLottery();

    int picks() const { return _currentTime; }
    bool doubled() const { return _doubleOn; }
    bool ended() const { return _ending; }
    bool paid() const { return _paid; }

  protected:
    void Start() override;
    void OnApplicationQuit() override;

  private:
    engine::Routine Open();
    engine::Routine Finish();
    // Draws a bundle and a prize for the card; false for the ghost (or nothing to draw).
    bool Draw(LotteryCard* card, bool picked);
    void Pay(bool withEffects);
    void SkipTutorial();

    int _currentTime = 0;
    bool _addedEnd = false;
    bool _doubleWindowClose = false;
    bool _doubleOn = false;
    bool _ending = false;
    bool _paid = false;
    bool _finished = false;
    engine::Ref<PlayerMoneyManager> _moneyManager;
    engine::Ref<InventoryManager> _inventoryManager;
};
