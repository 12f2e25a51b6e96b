#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/DailyBonus/CompBackReward.h"
#include "mScript/Level/SceneType.h"
#include "mScript/PlayerData/SingleItem.h"

class RewardCard;
class DailyAllReward;

// The shared reward popup, made at boot and kept across scenes: a row of up to four cards, two rows
// of up to eight, or the milestone gift. It shows what was given; on close it may pay the coins
// with the coin burst and jump the items' icons into the bag. It never grants items: callers do.
class CheckListManager : public engine::Component {
  public:
    static CheckListManager* Instance;

    std::vector<engine::Ref<RewardCard>> Panel4Cards;
    std::vector<engine::Ref<RewardCard>> Panel8Cards1;
    std::vector<engine::Ref<RewardCard>> Panel8Cards2;
    engine::Ref<engine::UIPanel> Panel4;
    engine::Ref<engine::UIPanel> Panel8;
    engine::Ref<engine::UIPanel> DarkScreen;
    float OrigialWidth = 766.0f;
    engine::Event<> OnCloseEvent;
    engine::Ref<engine::RectTransform> Row1;
    engine::Ref<engine::RectTransform> Row2;
    engine::Ref<engine::RectTransform> Row3;
    engine::Ref<engine::Text> Description1;
    engine::Ref<engine::Text> Description2;
    engine::Ref<engine::Text> Row4Title;
    engine::Ref<engine::Text> Row8Title;
    engine::Ref<engine::Canvas> canvas;
    bool NeedCoinFly = false;
    bool NeedItemJump = false;
    int NeedCoinCount = 0;
    engine::Ref<engine::Transform> CurrentButton;
    engine::Ref<engine::Transform> Button4;
    engine::Ref<engine::Transform> Button8;
    std::vector<SingleItem> TempItems;
    engine::Ref<engine::Button> stageRewardButton;
    engine::Ref<engine::UIPanel> stageReward;
    std::vector<engine::Ref<engine::Image>> stageRewardItems;
    std::vector<engine::Ref<engine::Text>> stageRewardTexts;
    engine::Ref<engine::Text> stageRewardCoinText;
    engine::Ref<engine::Image> stageRewardHeadline;
    engine::Ref<engine::Text> stageRewardContentText;
    engine::Ref<engine::RectTransform> stageRewardAll;
    engine::Ref<engine::CanvasGroup> stageRewardItems_Btn;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<CompBackReward> compBackReward;
    engine::Ref<DailyAllReward> dailyAllReward;

    // The item panels show at most this many cards; a longer list is still paid in full.
    static constexpr int kMaxCards = 8;

    // coinsPaid: the caller has credited the coins already; the burst on close only shows them.
    void ShowItem(std::vector<SingleItem> items, std::string description, std::string title,
                  std::function<void()> onClose, bool needCoinFly, bool needItemJump, int CoinCount,
                  bool coinsPaid = false);
    void Close();
    void ShowStageReward(int coin, std::vector<SingleItem> items, int level, std::function<void()> onClose);
    void CloseStageReward();
    void ShowDailyAllReward();
    void HideDailyAllReward();

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Fill(const std::vector<engine::Ref<RewardCard>>& cards, std::size_t from, std::size_t count);
    void SetRowWidth(const engine::Ref<engine::RectTransform>& row, float width);
    void SetPanelsInput(bool on);
    void UseMainCamera();
    void RaiseClose();
    // Coins through the burst, items as jumping icons from the close button.
    void PayOut();
    void ResetStageReward();

    bool _coinsPaid = false;
    void OnSceneChange(SceneType type);
    engine::Routine CloseCo();
    engine::Routine CloseStageRewardCo();
    engine::Routine HideDailyAllRewardCo();
    engine::Routine AttachCamera();
};
