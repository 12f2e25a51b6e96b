#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Sprite.h"
#include "mScript/Lottery/LotteryTable.h"

class VideoBonusCard;

// What both video-bonus variants share: the video request with its failure count and consolation
// gift, the card pick with its reveal, the +20% bonus and watching again. The variants differ in
// what a counted video fills (a bar, or five slots).
class VideoBonusPick : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> PickCardPanel;
    const engine::Sprite* CoinTier1Sprite = nullptr;
    const engine::Sprite* CoinTier2Sprite = nullptr;
    const engine::Sprite* CoinTier3Sprite = nullptr;
    float CointTier1 = 300.0f;
    float CointTier2 = 1000.0f;
    std::vector<engine::Ref<VideoBonusCard>> VideoBonusCards;
    int MaxBCTime = 5;
    ::LotteryTable LotteryTable;
    float AfterClickWaitTime = 0.5f;
    engine::Ref<engine::UIPanel> PopUpWindow;
    engine::Ref<engine::UIPanel> DarkScreenElement;
    engine::Ref<engine::UIPanel> NoVideo3TimesWindow;
    engine::Ref<engine::Transform> NoVideo3TimesBanner;
    engine::Ref<engine::UIPanel> ExitButtons1;
    engine::Ref<engine::UIPanel> ExitButtons2;
    engine::Ref<engine::UIPanel> WildWindow;
    engine::Ref<engine::GameObject> add20Percent;
    bool OpenFlag = false;
    bool reWatch = false;
    int noVideoTimes = 0;
    int from = 0;

    void WatchVideo(bool reWatch);
    void WatchVideoFrom(int f);
    virtual void OnVideoSuccess() = 0;
    void OnBack();
    void ShowPickCardWindow();
    void ExitPickCardWindow();
    void ResetVideoCards();
    virtual void ReWatchVideo();
    void HandleClick(VideoBonusCard* card);
    void SetLook(VideoBonusCard* card, int count);
    void ToggleExitButton(bool toggle);
    void GetNoVideoGift();
    virtual void OnShow() = 0;
    virtual void OnHide() { OpenFlag = false; }
    virtual void CloseWildWindow();

    bool IsAdd20Percent() const { return isAdd20Percent; }
    // Shows or hides the badge with it.
    void SetIsAdd20Percent(bool value);
    int currentBCTime() const { return _currentBCTime; }
    // The card picked last and its coins; null before any pick.
    VideoBonusCard* picked() const { return _picked.get(); }
    int pickedAmount() const { return _pickedAmount; }

  protected:
    void Start() override;
    // After a pick's coins are booked; the five-slot variant writes them into its slot.
    virtual void OnPicked(int amount) { (void)amount; }
    void StartRewatch();

    bool isAdd20Percent = false;
    int _currentBCTime = 0;

  private:
    engine::Routine EndAll(VideoBonusCard* card, int amount);
    engine::Routine Add20Monery(VideoBonusCard* card, int moneyCount);
    engine::Routine Rewatch();
    engine::Routine NoVideoGift();
    static int DrawCount(const std::shared_ptr<LotteryItemBundle>& bundle);

    engine::Ref<VideoBonusCard> _picked;
    int _pickedAmount = 0;
};
