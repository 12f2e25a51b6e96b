/*
 * Holds the sign-in calendar's scene references, its public steps and the state of one payment.
 * The pending rewards, their index and the paying and rewarded flags belong to that payment and
 * are shared by the private steps. A video reports back through two small handlers: one only
 * raises _rewarded, the other passes that flag to the Doubling routine.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/PlayerData/ItemBundle.h"

class DailyBlock;
class RewardCard;

// The seven-day sign-in calendar: once per calendar day the next block's reward, doubled by a
// video when it pays more than 500 coins; a missed day starts the run again at the first block.
class DailySignIn : public engine::Component {
  public:
    static constexpr const char* kTemplate = "dailylogin";

    engine::Ref<engine::UIPanel> DailySignInUI;
    engine::Ref<engine::UIPanel> MysteryGiftUI;
    engine::Ref<engine::UIPanel> DarkScreen;
    std::vector<engine::Ref<DailyBlock>> DailyBlocks;
    std::vector<ItemBundle> ItemBundles;
    std::vector<engine::Ref<RewardCard>> RewardCards;
    engine::Ref<engine::Text> TitleText;
    engine::Event<> OnConfirm;
    engine::Ref<engine::CanvasGroup> CollectButton;
    ItemBundle ib;
    engine::Ref<engine::Image> graybutton;
    engine::Ref<engine::Image> X2Image;
    engine::Ref<engine::RectTransform> hightLight;
    engine::Ref<engine::CanvasGroup> CollectButton_test;
    // Null until it is assigned, so test it before use.
    const engine::Sprite* purpleBtnSp = nullptr;
    engine::Ref<engine::Image> videoBtnImg;

    void Show(bool isAuto);
    void SetUpUI();
    static bool ConsecutiveLogin();
    static void ResetLogin();
    void CollectByIndex(int index);
    void Collect();
    void Confirm();
    void Confirm_x2();
    void CloseClick();
    void Close();
    // Drops every listener of OnConfirm at once, not just the caller's own.
    void ResetConfirmEvent() { OnConfirm.RemoveAll(); }
    const SingleItem* PickItem() const;

    // The rewards on the reward panel, waiting for their payment.
    const std::vector<SingleItem>& pending() const { return _pending; }
    // True while _paying is set; outside code can read the flag but not change it.
    bool paying() const { return _paying; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine ChangeItemCo(float time, int changeTimes, std::function<void()> onComplete);
    engine::Routine Doubling(bool rewarded);
    engine::Routine hide();
    void Pay(int factor);
    void Book();
    void SetGroup(const engine::Ref<engine::CanvasGroup>& g, bool shown, bool interactive);
    // The flag is copied into the routine here, so a reward has to be reported before the
    // dismissal to count; one that comes later does not change the running Doubling.
    void OnVideoDismissed() { StartRoutine(Doubling(_rewarded)); }
    void OnVideoRewarded() { _rewarded = true; }
    void AfterCollectAnimation(int collected);

    std::vector<SingleItem> _pending;
    // -1 is no valid position in a vector, so it stands apart from index 0.
    int _pendingIndex = -1;
    bool _paying = false;
    bool _rewarded = false;
};
