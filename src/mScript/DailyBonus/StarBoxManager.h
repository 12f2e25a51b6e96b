#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Rng.h"
#include "mScript/PlayerData/ItemType.h"

// The star box on the map's button bar: stars won in levels fly in, and every 20 open the box for
// coins, a booster and two free plays. The next box's reward is drawn ahead and kept in the record.
class StarBoxManager : public engine::Component {
  public:
    static StarBoxManager* Instance;

    engine::Ref<engine::UIPanel> StarBoxWindow;
    engine::Ref<engine::UIPanel> TipsWindow;
    engine::Ref<engine::UIPanel> TipsWindowDrak;
    engine::Ref<engine::Image> RandomItemImage;
    engine::Ref<engine::Image> RandomItemImage_tips;
    engine::Ref<engine::Text> CoinNumText;
    engine::Ref<engine::Text> CoinNumText_tips;
    engine::Ref<engine::Text> StarCountText;
    engine::Ref<engine::Transform> unFullBg;
    // The box's full look, which the star-box tutorial also lights.
    engine::Ref<engine::Transform> FullBg;
    engine::Ref<engine::Image> SliderImage;
    int NeedStarNum = 20;
    bool windowIsOpen = false;
    engine::Ref<engine::Button> openWindowButton;
    engine::Ref<engine::RectTransform> EndPosition;
    std::vector<engine::Ref<engine::Image>> StarImages;
    int MoneyCount = 0;
    ItemType RandomItemType = ItemType::None;
    bool isHide = true;
    std::function<void()> OnClose;
    engine::Ref<engine::Transform> CollectButtonTransform;

    void OpenStarBoxWindowWithAction(std::function<void()> onclose);
    void OpenStarBoxWindow();
    void Collect();
    void Continue();
    void LetsGo();
    void SetBg();
    void AddStar(int Num);
    void HideButton();
    // The pending stars fly from a map position into the box, up to three at a time.
    void StarFlyFrom(engine::Vector3 pos);
    void UpdateRewards();

    // Windows opened in this run.
    int windowsOpened() const { return _opened; }
    int starsInFlight() const { return _inFlight; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine FirstFrame();
    void Landed(engine::Ref<engine::Image> star);
    void SetClickable(bool on);
    void CallOnClose();

    // Its own stream: the next box's draw must not shift the deals drawn from the shared one.
    engine::Rng _rng;
    int _opened = 0;
    int _inFlight = 0;
};
