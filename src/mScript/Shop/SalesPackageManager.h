#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/Level/SceneType.h"
#include "mScript/PlayerData/ItemType.h"
#include "mScript/Shop/SalesType.h"

class SceneTransitor;
class SalesPackage;

// The timed sales offers: which kind starts after a level, the running offers and their
// restoration after a restart, expiry, the repeat rotation, the offer pages and the three map
// buttons with their countdowns. One object with its own canvas, kept across scenes.
class SalesPackageManager : public engine::Component {
  public:
    static SalesPackageManager* Instance;

    static constexpr int ShowingLevel = 9;
    static constexpr int TryingTimes = 3;
    static constexpr int TotalSec = 18000;
    static constexpr int TotalSecForFirstBuy = 3600;

    // The map buttons: two for the running offers of the list, one for dontgiveup.
    engine::Ref<engine::UIPanel> SalesElement;
    engine::Ref<engine::Image> SalesButtonImage;
    engine::Ref<engine::RectTransform> SalesButtonPos;
    engine::Ref<engine::UIPanel> SalesElement2;
    engine::Ref<engine::Image> SalesButtonImage2;
    engine::Ref<engine::RectTransform> SalesButtonPos2;
    engine::Ref<engine::UIPanel> SalesElement3;
    engine::Ref<engine::Image> SalesButtonImage3;
    engine::Ref<engine::RectTransform> SalesButtonPos3;
    engine::Ref<engine::UIPanel> DarkScreenElement;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Text> TimerText2;
    engine::Ref<engine::Text> TimerText3;
    std::string PackageBundleName = "salespackage";
    std::map<SalesType, std::string> TypeToBundle;
    engine::Ref<engine::Canvas> _currentCanvas;
    // The atlas of the button icons "0" to "8".
    std::string Sales = "sales";
    std::shared_ptr<engine::AssetBundle> bundle;
    std::map<SalesType, engine::Ref<engine::GameObject>> PageCaches;
    std::array<float, 3> SaleButtonYs{};

    engine::Event<> OnPackageClose;
    std::vector<SalesType> ActiveSalesPackages;
    bool ActiveDontgiveup = false;
    bool needShowDontGiveup = false;
    bool fistShowSale = false;
    bool needShowSale = false;
    int showActiveIndex = 0;

    bool CheckAndShowPackage(std::function<void()> packageClose);
    bool ShowActivePackage(std::function<void()> onPackageClose);
    bool ShowActiveDontgiveup(std::function<void()> onPackageClose);
    void ShowSalesPackage(SalesType type);
    void AddOrRemove(SalesType type, bool addOrRemove);
    void UpdateActivePackage();
    bool HasActiveSalesPackage() const { return !ActiveSalesPackages.empty(); }
    static SalesType TransferToSalesType(ItemType type);
    static int SalesType2int(SalesType type);
    void OnClose();
    void ResetCallback() { OnPackageClose.RemoveAll(); }
    void OnExpired(SalesType type) { (void)type; }
    void toggleUIButton(bool toggle);
    void StartCounting();
    void StopCounting();
    void OpenShop(ItemType tab);
    engine::Routine OpenShopCo(ItemType tab);

    engine::Routine ShowSalesPackageCo(SalesType type);
    engine::Routine ShowSalesForAuto(SalesType type);
    engine::Routine ShowSales(SalesType type, int index);
    void OpenShopByButton(int index);
    void ShowButton();
    void HideButton();
    void UpdateTimer();
    static std::string IconToString(int IconIndex);
    engine::Routine LoadSalesPackageInShop();

    // The offer's lifetime in seconds.
    static int Lifetime(SalesType type);
    static bool Expired(SalesType type);
    // Whole seconds left (never below zero).
    static int SecondsLeft(SalesType type);
    // "hh:mm:ss", the hours always shown.
    static std::string ButtonTime(int seconds);
    // Its page template is listed for the kind and in the pages' bundle.
    bool HasPage(SalesType type);

    // Takes up the offers still running from the timer record (done on the first frame).
    void Restore();

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

  private:
    void OnSceneTransition(SceneType type);
    engine::Routine AttachCamera();
    engine::Routine Countdown();
    engine::Routine RedrawTimers();
    // Loads a page of the kind into the scene and waits a frame; null when it cannot be made.
    engine::Routine MakePage(SalesType type);
    SalesPackage* PageOf(SalesType type);
    void SetUpPage(SalesPackage* page);
    bool Running(SalesType type) const;
    void SetIcon(const engine::Ref<engine::Image>& image, SalesType type);
    void RestartCountdown();

    engine::Ref<SceneTransitor> _sceneTransitor;
    engine::RoutineHandle _countdown;
    std::set<std::string> _pageNames;
    bool _pageNamesRead = false;
};
