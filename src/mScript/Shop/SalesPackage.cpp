/*
 * Runs the window of one timed offer: it shows the time left, and grants the chosen tier once it
 * is bought. Showing the window reads the offer's elapsed time from the player's TimeRecorder and
 * starts a one-second countdown, which only lowers CurrentTime; enabling the window or regaining
 * focus reads the recorder again and so corrects any drift. Purchase grants the items first, then
 * saves, and only then deals with the popup, the window and the listeners.
 */
#include "mScript/Shop/SalesPackage.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/CheckListManager.h"
#include "platform/store/StoreButton.h"

// Hours appear only from 3600 seconds on: 3725 gives h = 1, m = 62 - 60 = 2, s = 125 - 120 = 5, so
// "01:02:05", while 125 gives "02:05". Expects a time that is not negative.
std::string SalesPackage::PageTime(int t) {
    const int h = t / 3600;
    const int m = t / 60 - 60 * h;
    const int s = t % 3600 - 60 * m;
    std::string out = t >= 3600 ? fmt::format("{:02}:", h) : "";
    return out + fmt::format("{:02}:{:02}", m, s);
}

void SalesPackage::Awake() {
    if (Shop* shop = Shop::Instance) {
        for (platform::StoreButton* b : GetComponentsInChildren<platform::StoreButton>(true))
            shop->SetIAP(b);
    }
}

void SalesPackage::OnDestroy() {
    if (_countdown) StopRoutine(_countdown);
}

void SalesPackage::Show(bool showAnimation) {
    if (engine::UIPanel* p = PackageUIElemnt.get()) p->Show(showAnimation);
    OnShow();
}

void SalesPackage::OnShow() {
    RefreshTime();
    _shown = true;
    UpdateTimer();
    OnShowEvent.Invoke();
    // Showing the window again during a countdown must not start a second one, or the timer would
    // lose two seconds per second.
    if (!_counting) {
        _counting = true;
        _countdown = StartRoutine(Countdown());
    }
}

void SalesPackage::OnEnable() {
    // Back in the scene: the time is read again and the countdown goes on.
    if (!gameObject()->activeInHierarchy()) return;
    RefreshTime();
    UpdateTimer();
    // Only a countdown that was under way is resumed. The old routine is stopped first so that two
    // never run side by side.
    if (CurrentTime != 0 && _counting) {
        if (_countdown) StopRoutine(_countdown);
        _countdown = StartRoutine(Countdown());
    }
}

void SalesPackage::OnApplicationFocus(bool focused) {
    // The text is not redrawn here; a running countdown shows the corrected time at its next tick.
    if (focused) RefreshTime();
}

void SalesPackage::RefreshTime() {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    // Without a player status the offer shows its full life. For a first sale, 3000 elapsed
    // seconds leave 600, and 4000 leave 0.
    const int elapsed = status ? status->Recorder.GetSalesTime(SalesType) : 0;
    const int life = SalesType == ::SalesType::FirstSale ? 3600 : TotalSec;
    if (elapsed <= life || !_shown)
        CurrentTime = life - elapsed;
    else
        CurrentTime = 0;
    // A start far in the past shows as over, not as a negative time.
    if (CurrentTime < 0) CurrentTime = 0;
}

engine::Routine SalesPackage::Countdown() {
    for (;;) {
        // Checked before each wait, so an offer already over ends at once. Clearing _counting lets
        // a later OnShow start a new countdown.
        if (CurrentTime <= 0 || !_counting) {
            _counting = false;
            co_return;
        }
        co_await engine::Wait::Seconds(1.0f);
        CurrentTime -= 1;
        UpdateTimer();
    }
}

void SalesPackage::UpdateTimer() {
    // RefreshTime can set 0 while Countdown is waiting, and the tick then makes it -1; the clamp
    // keeps the text at "00:00".
    if (engine::Text* t = TimerText.get()) t->SetText(PageTime(std::max(CurrentTime, 0)));
}

// Holds only until the next RefreshTime, which overwrites it from the recorder, and does not start
// a countdown.
void SalesPackage::SetCurrentTIme(int time) {
    CurrentTime = time;
    UpdateTimer();
}

void SalesPackage::Purchase(int tier) {
    if (tier < 0 || tier >= static_cast<int>(ItemBundles.size())) {
        engine::Log::Warning("No tier " + std::to_string(tier) + " on this offer");
        return;
    }
    // Kept for the statistics, which name the tier by this index.
    CurrentIndex = tier;
    const std::vector<SingleItem>& items = ItemBundles[static_cast<std::size_t>(tier)].Items;
    float coins = 0.0f;
    for (const SingleItem& i : items) {
        // Coins are summed and paid in one step through the money manager; the other items go to
        // the inventory one entry at a time.
        if (i.ItemType == ItemType::Coin)
            coins += static_cast<float>(i.Count);
        else if (InventoryManager::Instance)
            InventoryManager::Instance->ChangeItem(i.ItemType, i.Count);
    }
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (SalesType == ::SalesType::FirstSale && status != nullptr) status->FinishFirstBuy = true;
    // Paid for: the coins are the player's now, whatever happens to the popup.
    if (coins != 0.0f)
        if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(coins);
    // Saved after the items, the coins and the first-buy flag are set, so that the file holds the
    // whole purchase before any window is touched.
    if (DUtitlity::SaveManager* save = DUtitlity::SaveManager::Instance()) save->SavePlayerData();
    if (CheckListManager* popup = CheckListManager::Instance)
        popup->ShowItem(items, Description, "Purchase Success", nullptr, true, true, 0, true);
    // The window closes itself only while its exit element is active in the scene.
    if (engine::RectTransform* exit = ExitElement.get(); exit && exit->gameObject()->activeInHierarchy())
        Close();
    if (SalesPackageManager* sales = SalesPackageManager::Instance) sales->needShowDontGiveup = false;
    // Raised last, so listeners find the purchase granted and the save already requested.
    OnSaleFinish.Invoke();
}

// The countdown is not stopped here, so a window shown again meanwhile goes on with the same
// routine.
void SalesPackage::Close() {
    if (engine::UIPanel* p = PackageUIElemnt.get()) p->Hide();
    OnCloseEvent.Invoke();
}

void SalesPackage::ShrinkToFit() {
    if (engine::UIPanel* p = PackageUIElemnt.get()) p->transform()->SetLocalScale(engine::Vector3::one());
}

// Listeners of OnShowEvent are kept.
void SalesPackage::ClearAction() {
    OnSaleFinish.RemoveAll();
    OnCloseEvent.RemoveAll();
}

void SalesPackage::PurchaseFailed(platform::FailedOrder order) {
    (void)order;
    StatFields f;
    f.name = SalesTypeName(SalesType) + "-" + std::to_string(CurrentIndex);
    if (StatReporter::Instance) StatReporter::Instance->EventLog("buy-click", f);
}

// Logs through PurchaseFailed, which does not read the order, so the reason filled in here has no
// effect.
void SalesPackage::PurchaseToLog(platform::ConfirmedOrder order) {
    PurchaseFailed(platform::FailedOrder{order.product.definition, platform::PurchaseFailureReason::Unknown});
}

// Templates give the offer type by these strings, so a new enumerator needs an entry here before a
// template can use it.
VI_TEMPLATE_ENUM(SalesType, {"None", SalesType::None}, {"GoldSale", SalesType::GoldSale},
                 {"WildSale", SalesType::WildSale}, {"LightningSale", SalesType::LightningSale},
                 {"ItemPackageSale", SalesType::ItemPackageSale}, {"AxeSale", SalesType::AxeSale},
                 {"SunshineSale", SalesType::SunshineSale}, {"HammerSale", SalesType::HammerSale},
                 {"FirstSale", SalesType::FirstSale}, {"dontgiveup", SalesType::dontgiveup});

// Template methods are bound by name alone, so each tier has its own entry passing its index; a
// fourth tier would need another one.
VI_TEMPLATE_COMPONENT(SalesPackage, f.Ref("TimerText", &SalesPackage::TimerText);
                      f.Field("Description", &SalesPackage::Description);
                      f.Ref("PackageUIElemnt", &SalesPackage::PackageUIElemnt);
                      f.Ref("ExitElement", &SalesPackage::ExitElement);
                      f.Field("SalesType", &SalesPackage::SalesType);
                      f.Field("ItemBundles", &SalesPackage::ItemBundles);
                      f.Method("Close", &SalesPackage::Close);
                      f.Method("Purchase0", [](SalesPackage& p) { p.Purchase(0); });
                      f.Method("Purchase1", [](SalesPackage& p) { p.Purchase(1); });
                      f.Method("Purchase2", [](SalesPackage& p) { p.Purchase(2); });
                      f.Method("SetID0", [](SalesPackage& p) { p.SetID(0); });
                      f.Method("SetID1", [](SalesPackage& p) { p.SetID(1); });
                      f.Method("SetID2", [](SalesPackage& p) { p.SetID(2); });
                      f.Method("PurchaseFailed", &SalesPackage::PurchaseFailed);
                      f.Method("PurchaseToLog", &SalesPackage::PurchaseToLog););
