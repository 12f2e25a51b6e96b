#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "mScript/Level/SceneType.h"

class InBoxItem;
class SignAnimation;

// The inbox behind the map's mail button, kept across scenes: a daily free play for a video, a
// coin video when coins run short, and the way to the master levels; on a low-coin arrival it also
// pops up the coin video or the master levels, at most twice a day.
class InBoxManager : public engine::Component {
  public:
    static constexpr const char* kInBoxWindow = "InBoxWindow";
    static constexpr const char* kFirstWindow = "FirstWindow";
    static constexpr const char* kMasterWindow = "MasterWindow";

    static InBoxManager* Instance;

    engine::Ref<engine::UIPanel> InBoxWindowElement;
    engine::Ref<engine::RectTransform> Content;
    engine::Ref<engine::VerticalLayoutGroup> vertical;
    std::vector<engine::Ref<InBoxItem>> inBoxItems;
    engine::Ref<engine::UIPanel> DarkScreenElement;
    engine::Ref<SignAnimation> signAnimation;
    engine::Ref<engine::Transform> SignImage;
    engine::Ref<engine::GameObject> InboxButton;
    engine::Ref<engine::UIPanel> FirstVideoWindow;
    engine::Ref<engine::UIPanel> MasterWindow;
    engine::Ref<engine::Transform> itemBanner;
    engine::Ref<engine::Text> itemBannerText;
    engine::Ref<engine::Canvas> _currentCanvas;
    bool isNewPlayer = false;

    void ToggleInboxButton(bool Toggle);
    void ShowInBoxWindow();
    void PreShow();
    void OnShow();
    void CloseInBoxWindow();
    void HandleSceneChange(SceneType newSceneType);
    void ShowGetCoinWindow();
    void CloseGetCoinWindow();
    void WatchCoinVideo();
    void ShowMasterWindow();
    void CloseMasterWindow();
    void CloseMasterWindowAndOpenMaster();

    engine::Routine FreePlayReward(engine::Ref<InBoxItem> item);

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    enum class Window { InBox, FirstVideo, Master };
    engine::Routine Open(Window which);
    engine::UIPanel* Make(Window which);
    engine::Routine AttachCamera();
    void SetBadge(bool on);
    static bool OffersLeft();
    static bool VideoOffer();
};
