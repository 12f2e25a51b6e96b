/*
 * Runs the timed sales offers: it picks which kind to start, keeps the running ones with their
 * icons and countdowns, and opens their pages. CheckAndShowPackage starts a new offer, while
 * ShowActivePackage, ShowActiveDontgiveup and the map buttons reopen a running one. Both paths
 * make a page with MakePage, fetch it through PageOf and wire it with SetUpPage before showing it.
 * AddOrRemove is where a kind starts or ends, so the list, the flag, the icon, the countdown and
 * the buttons change together. Ages and tokens are read from the player's Recorder, so an offer's
 * time left is computed from there, not counted down here.
 */
#include "mScript/Shop/SalesPackageManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DailyBonus/DailyBonusPanel.h"
#include "mScript/DownloadManage/DownloadInfoButton.h"
#include "mScript/DownloadManage/DownloadManage.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "mScript/Shop/SalesPackage.h"
#include "mScript/Shop/ShopUI.h"
#include "mScript/Statistic/StatReporter.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

SalesPackageManager* SalesPackageManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { SalesPackageManager::ResetStatics(); }};

PlayerStatusData* Status() {
    return PlayerStatusData::Instance;
}

// Gives -1 when there is no player status, so the "at least 1" and "below 1" tests of the callers
// both read it as no token.
int Token(SalesType type) {
    const PlayerStatusData* s = Status();
    return s ? s->Recorder.GetSalesToken(type) : -1;
}

bool InLevel() {
    return engine::SceneManager::activeSceneName() == "level";
}

void Report(const char* event, const std::string& name) {
    if (StatReporter::Instance == nullptr) return;
    StatFields f;
    f.name = name;
    StatReporter::Instance->EventLog(event, f);
}

void ShowPanel(const engine::Ref<engine::UIPanel>& p) {
    if (engine::UIPanel* panel = p.get()) panel->Show();
}
void HidePanel(const engine::Ref<engine::UIPanel>& p) {
    if (engine::UIPanel* panel = p.get()) panel->Hide();
}
}  // namespace

void SalesPackageManager::ResetStatics() {
    Instance = nullptr;
}

// The first object to wake owns Instance and a later one destroys itself before it touches
// anything shared. The three button heights are read here because ShowButton later moves the third
// button, after which its own height would be lost.
void SalesPackageManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate SalesPackageManager");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // A canvas set by the template wins; the object's own canvas is only the fallback.
    if (!_currentCanvas) _currentCanvas = GetComponent<engine::Canvas>();
    const engine::Ref<engine::RectTransform> pos[3] = {SalesButtonPos, SalesButtonPos2, SalesButtonPos3};
    for (int i = 0; i < 3; ++i)
        if (engine::RectTransform* r = pos[i].get())
            SaleButtonYs[static_cast<std::size_t>(i)] = r->anchoredPosition().y;
}

// A destroyed duplicate must leave the pointer alone, since it still names the surviving object.
void SalesPackageManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SalesPackageManager::Start() {
    _sceneTransitor = SceneTransitor::Instance();
    if (SceneTransitor* t = _sceneTransitor.get())
        t->OnSceneTransition.Add(this, &SalesPackageManager::OnSceneTransition);
    Restore();
}

// Rebuilds the running offers from the recorded times. Kinds already running are not added twice
// and an icon already chosen is kept, so a repeated call changes neither. An expired kind only
// loses its icon entry here.
void SalesPackageManager::Restore() {
    PlayerStatusData* status = Status();
    if (status == nullptr) return;
    for (const SalesData& data : status->Recorder.SalesDatas) {
        const SalesType type = data.SalesType;
        const int kind = static_cast<int>(type);
        // A record of no offer the game sells, or of one without a page, stays out.
        if (kind < 1 || kind > 9 || !HasPage(type)) continue;
        if (Expired(type)) {
            status->SalesImage.erase(type);
            continue;
        }
        if (type == SalesType::dontgiveup) {
            // This kind is held in a flag and not in the list, so it takes neither of the two list
            // buttons and does not count towards the limit of two.
            ActiveDontgiveup = true;
        } else if (!Running(type)) {
            ActiveSalesPackages.push_back(type);
        }
        if (status->SalesImage.contains(type)) continue;
        if (type == SalesType::FirstSale) {
            status->SalesImage[type] = "0";
        } else {
            status->SalesImage[type] = std::to_string(status->NextSaleImage);
            // The counter goes round 1 to 8: 7 gives 8, and 8 gives 8 % 8 + 1 = 1. Icon "0" stays
            // out of the round because it belongs to FirstSale.
            status->NextSaleImage = status->NextSaleImage % 8 + 1;
        }
    }
    StartCounting();
    ShowButton();
}

// An offer can run out while the application is in the background, so expiry is checked on return
// without waiting for the next countdown tick.
void SalesPackageManager::OnApplicationFocus(bool focused) {
    if (focused) UpdateActivePackage();
}

void SalesPackageManager::OnSceneTransition(SceneType type) {
    if (type != SceneType::AreaType) return;
    StartRoutine(AttachCamera());
}

// The canvas outlives the scene but the camera does not, so each arrival in an area scene hands it
// the new main camera. Waits until there is such a camera and the transitor's IsInit is false.
engine::Routine SalesPackageManager::AttachCamera() {
    auto waiting = [this] {
        SceneTransitor* t = _sceneTransitor.get();
        return engine::Camera::main() == nullptr || (t != nullptr && t->IsInit);
    };
    while (waiting())
        co_await engine::Wait::Frame();
    if (engine::Canvas* c = _currentCanvas.get()) c->SetWorldCamera(engine::Camera::main());
    StartCounting();
    // ShowButton does nothing inside a level, so an offer that started or ended there gets its
    // buttons drawn here.
    ShowButton();
}

// ---- rules ----

int SalesPackageManager::Lifetime(SalesType type) {
    // FirstSale runs for 3600 seconds, one hour; the other kinds run for 18000 seconds, five
    // hours.
    return type == SalesType::FirstSale ? TotalSecForFirstBuy : TotalSec;
}

// The limit itself still counts as running: at 18000 seconds a five-hour offer shows 00:00:00, and
// at 18001 it is expired. Without a player status every kind counts as expired.
bool SalesPackageManager::Expired(SalesType type) {
    const PlayerStatusData* s = Status();
    return s == nullptr || s->Recorder.GetSalesTime(type) > Lifetime(type);
}

int SalesPackageManager::SecondsLeft(SalesType type) {
    const PlayerStatusData* s = Status();
    if (s == nullptr) return 0;
    return std::max(0, Lifetime(type) - s->Recorder.GetSalesTime(type));
}

// Asks the flag for dontgiveup and the list for the other kinds; searching the list alone would
// never find dontgiveup.
bool SalesPackageManager::Running(SalesType type) const {
    if (type == SalesType::dontgiveup) return ActiveDontgiveup;
    return std::find(ActiveSalesPackages.begin(), ActiveSalesPackages.end(), type) !=
           ActiveSalesPackages.end();
}

// Only three items have an offer of their own. Any other item falls back to the item package, with
// a warning in the log.
SalesType SalesPackageManager::TransferToSalesType(ItemType type) {
    switch (type) {
        case ItemType::Axe:
            return SalesType::AxeSale;
        case ItemType::Sunshine:
            return SalesType::SunshineSale;
        case ItemType::Hammer:
            return SalesType::HammerSale;
        default:
            break;
    }
    engine::Log::Warning("No corresponding sales for " + ItemTypeName(type));
    return SalesType::ItemPackageSale;
}

// Gives the rank used by the rotation in ShowActivePackage, lower first. Kinds without a rank of
// their own share 6.
int SalesPackageManager::SalesType2int(SalesType type) {
    switch (type) {
        case SalesType::GoldSale:
            return 4;
        case SalesType::WildSale:
            return 3;
        case SalesType::LightningSale:
            return 2;
        case SalesType::FirstSale:
            return 5;
        case SalesType::dontgiveup:
            return 1;
        default:
            return 6;
    }
}

bool SalesPackageManager::HasPage(SalesType type) {
    const auto it = TypeToBundle.find(type);
    if (it == TypeToBundle.end() || it->second.empty()) return false;
    if (!_pageNamesRead) {
        // Set before the load, so the bundle is opened for its names at most once per object. If
        // that load fails, the set stays empty and HasPage answers false for every kind from then
        // on.
        _pageNamesRead = true;
        if (auto b = DUtility::AssetBundleManager::Instance().LoadFromFile(PackageBundleName, false)) {
            for (const std::string& n : b->GetAllAssetNames())
                _pageNames.insert(n);
            // The loader may hand back the very bundle this object is holding for a page being
            // made; that one must stay loaded for its holder to unload.
            if (b != bundle) b->Unload(false);
        }
    }
    return _pageNames.contains(it->second);
}

// Tries the rules in a fixed order and starts the first offer that fits. True means that a page is
// on its way, not that it is already open; on false the callback is not kept. The finished level
// index must be above 9, so 9 is refused and 10 passes.
bool SalesPackageManager::CheckAndShowPackage(std::function<void()> packageClose) {
    PlayerStatusData* status = Status();
    if (status == nullptr || status->CurrentFinishedLevelIndex <= ShowingLevel) return false;
    SalesType pick = SalesType::None;
    // What the rule that picked changes; applied only once the offer can really show.
    std::function<void()> commit;
    // Stands before the limit of two because dontgiveup has its own button and may start beside
    // two running offers.
    if (needShowDontGiveup && Token(SalesType::dontgiveup) >= 1) {
        pick = SalesType::dontgiveup;
        commit = [this] { needShowDontGiveup = false; };
    } else if (ActiveSalesPackages.size() >= 2) {
        // Two list offers fill both of their map buttons, so a third is not started, whichever of
        // the rules below would fit.
        return false;
    } else if (Token(SalesType::LightningSale) >= 1) {
        pick = SalesType::LightningSale;
    } else if (Token(SalesType::WildSale) >= 1) {
        pick = SalesType::WildSale;
    } else if (PersistentData* progress = Singleton<PersistentData>::Instance();
               status->CurrentMoney < 10.0f * static_cast<float>(progress ? progress->MaxLevelCost() : 0) &&
               Token(SalesType::GoldSale) >= 1) {
        // Chosen when the coins are below ten times the highest level cost: with a cost of 200,
        // 1999 coins pass and 2000 do not. Without progress data the bound is 0.
        pick = SalesType::GoldSale;
    }
    if (pick == SalesType::None) {
        PersistentData* progress = Singleton<PersistentData>::Instance();
        const int area = progress ? progress->playerProgresionData.GetCurrentAreaIndex() : 0;
        // The first showing needs no card count. Once ShowFirstBuy is set, AddCardTimesForSale
        // must reach 5 before the offer comes again, so 4 is refused and 5 passes.
        if (area >= 1 && !status->FinishFirstBuy && Token(SalesType::FirstSale) >= 1 &&
            !(status->ShowFirstBuy && status->AddCardTimesForSale < 5)) {
            pick = SalesType::FirstSale;
            commit = [status] {
                // The count restarts only on a repeat showing. The test must come before
                // ShowFirstBuy is set on the next line, or the first showing would clear it too.
                if (status->ShowFirstBuy) status->AddCardTimesForSale = 0;
                status->ShowFirstBuy = true;
            };
        }
    }
    if (pick == SalesType::None) {
        PersistentData* progress = Singleton<PersistentData>::Instance();
        const LevelProgressionData* level = progress ? &progress->GetCurrentLevelProgression() : nullptr;
        // The item rules are for a level the player is stuck on: they need at least three tries at
        // the current one.
        if (level == nullptr || level->TryingTimes < TryingTimes) return false;
        SceneTransitor* transitor = SceneTransitor::Instance();
        const LevelInfo* info = transitor ? transitor->CurrentLevelInfo : nullptr;
        const std::vector<ItemType> needed = info ? info->ItemNeeded : std::vector<ItemType>{};
        // Two or more needed items lead to the item package and exactly one to that item's own
        // offer. With none there is nothing to sell, so the search ends.
        if (needed.size() >= 2) {
            pick = SalesType::ItemPackageSale;
        } else if (needed.size() == 1) {
            pick = TransferToSalesType(needed[0]);
        } else {
            return false;
        }
        // The item rules chose a kind without asking for its token, so that check comes here,
        // along with refusing a kind that is already running.
        if (Running(pick) || Token(pick) < 1) return false;
    }
    // A kind without its page would spend a token on nothing.
    if (!HasPage(pick)) {
        engine::Log::Warning("No offer page for " + SalesTypeName(pick));
        return false;
    }
    // Runs only after the page check, so a refused offer leaves needShowDontGiveup and the
    // first-sale fields as they were and the rule can pick it again.
    if (commit) commit();
    StartRoutine(ShowSalesPackageCo(pick));
    // Added before the page can open, because MakePage waits a frame first. OnClose then runs it.
    if (packageClose) OnPackageClose.Add(this, std::move(packageClose));
    return true;
}

// Reopens one running offer, a different one from call to call while several run. When dontgiveup
// is the only one running and needShowDontGiveup is not set, this returns false;
// ShowActiveDontgiveup covers that case.
bool SalesPackageManager::ShowActivePackage(std::function<void()> onPackageClose) {
    SalesType pick = SalesType::None;
    if (needShowDontGiveup && ActiveDontgiveup) {
        pick = SalesType::dontgiveup;
    } else {
        if (ActiveSalesPackages.empty()) return false;
        std::vector<SalesType> order = ActiveSalesPackages;
        if (ActiveDontgiveup) order.push_back(SalesType::dontgiveup);
        // The sort is stable, so kinds of equal rank keep the order in which they started and the
        // rotation stays predictable.
        std::stable_sort(order.begin(), order.end(),
                         [](SalesType a, SalesType b) { return SalesType2int(a) < SalesType2int(b); });
        // The remainder keeps the index valid when the list shrinks between calls. With GoldSale
        // and LightningSale running, index 0 shows LightningSale, 1 shows GoldSale and 2 shows
        // LightningSale again.
        pick = order[static_cast<std::size_t>(showActiveIndex) % order.size()];
        showActiveIndex += 1;
    }
    if (onPackageClose) OnPackageClose.Add(this, std::move(onPackageClose));
    StartRoutine(ShowSalesForAuto(pick));
    return true;
}

bool SalesPackageManager::ShowActiveDontgiveup(std::function<void()> onPackageClose) {
    if (!ActiveDontgiveup) return false;
    if (onPackageClose) OnPackageClose.Add(this, std::move(onPackageClose));
    StartRoutine(ShowSalesForAuto(SalesType::dontgiveup));
    return true;
}

void SalesPackageManager::ShowSalesPackage(SalesType type) {
    StartRoutine(ShowSalesPackageCo(type));
}

// Starts a kind when addOrRemove is true and ends it when false. Starting a kind that is already
// running updates its recorded time but keeps its place in the list and its icon.
void SalesPackageManager::AddOrRemove(SalesType type, bool addOrRemove) {
    PlayerStatusData* status = Status();
    if (status == nullptr) return;
    if (!addOrRemove) {
        if (type == SalesType::dontgiveup)
            ActiveDontgiveup = false;
        else
            std::erase(ActiveSalesPackages, type);
        status->SalesImage.erase(type);
        status->Recorder.UpdateSalesTimeToCantUse(type);
        // Must follow the removal, because HideButton decides by what is left. ShowButton then
        // redraws the rest: when the first of two offers ends, the second moves up to the first
        // button.
        HideButton();
        if (!ActiveSalesPackages.empty() || ActiveDontgiveup) RestartCountdown();
        ShowButton();
        return;
    }
    // A new offer puts the rotation back to the highest-ranked kind.
    showActiveIndex = 0;
    StopCounting();
    Report("sale-start", SalesTypeName(type));
    // Comes before the countdown restarts, whose first redraw reads the times from this same
    // Recorder.
    status->Recorder.UpdateSalesTime(type);
    if (type == SalesType::dontgiveup) {
        if (!ActiveDontgiveup) ActiveDontgiveup = true;
        // A running dontgiveup keeps its icon.
        if (!status->SalesImage.contains(type)) {
            status->SalesImage[type] = std::to_string(status->NextSaleImage);
            status->NextSaleImage = status->NextSaleImage % 8 + 1;
        }
    } else if (!Running(type)) {
        ActiveSalesPackages.push_back(type);
        if (type == SalesType::FirstSale) {
            status->SalesImage[type] = "0";
        } else {
            status->SalesImage[type] = std::to_string(status->NextSaleImage);
            status->NextSaleImage = status->NextSaleImage % 8 + 1;
        }
    }
    RestartCountdown();
    ShowButton();
}

// Walks over a copy because AddOrRemove erases from the live list, which would invalidate the
// iterators.
void SalesPackageManager::UpdateActivePackage() {
    const std::vector<SalesType> running = ActiveSalesPackages;
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (Expired(*it)) AddOrRemove(*it, false);
    if (ActiveDontgiveup && Expired(SalesType::dontgiveup)) AddOrRemove(SalesType::dontgiveup, false);
}

void SalesPackageManager::OnClose() {
    HidePanel(DarkScreenElement);
    // The callbacks are copied and the event emptied before they run. Each one thus serves a
    // single close, and a callback that opens another offer can add its own without having it
    // wiped afterwards.
    engine::Event<> actions = OnPackageClose;
    OnPackageClose.RemoveAll();
    actions.Invoke();
    toggleUIButton(true);
}

// Hides the map's other controls while a page is up and brings them back on close. The coin bar is
// the parent of the coin symbol; if that parent is the settings object itself it is left alone,
// since switching it would take the whole settings UI with it.
void SalesPackageManager::toggleUIButton(bool toggle) {
    // The coin bar, not the coin manager behind it: coins paid while a page is up still count.
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance)
        if (engine::Transform* symbol = settings->CoinSymbol.get())
            if (engine::Transform* bar = symbol->parent(); bar && bar != settings->transform())
                bar->gameObject()->SetActive(toggle);
    DailyBonusPanel::ToggleDailySignButton(toggle);
    DownloadInfoButton* download = DownloadInfoButton::Instance;
    if (download == nullptr) return;
    if (!toggle) {
        download->Show(false, false);
        return;
    }
    DownloadManage* manage = DownloadManage::Instance;
    PersistentData* progress = Singleton<PersistentData>::Instance();
    const int current = progress ? progress->GetCurrentAreaIndex() : 0;
    // On the way back the download button returns only if it has something to say: a priority
    // task, or a priority index above 0 that is not the current area. Index 3 shows it in area 2,
    // but in area 3 only a priority task does.
    if (manage != nullptr &&
        (manage->IsPriorityTask() || (manage->priorityIndex > 0 && manage->priorityIndex != current)))
        download->Show(true, false);
}

// ---- countdown ----

void SalesPackageManager::StartCounting() {
    if (ActiveSalesPackages.empty() && !ActiveDontgiveup) return;
    RestartCountdown();
}

// Stops the old countdown before starting another, so that only one ticks at a time. Nothing is
// started while the object is inactive.
void SalesPackageManager::RestartCountdown() {
    StopCounting();
    if (!gameObject()->activeInHierarchy()) return;
    _countdown = StartRoutine(Countdown());
}

void SalesPackageManager::StopCounting() {
    if (_countdown) StopRoutine(_countdown);
    _countdown = {};
}

// Redraws the labels each second and ends itself once an offer has run out. The first redraw comes
// before the wait, so a new offer does not show an old label for a second.
engine::Routine SalesPackageManager::Countdown() {
    UpdateTimer();
    for (;;) {
        co_await engine::Wait::Seconds(1.0f);
        UpdateTimer();
        bool expired = ActiveDontgiveup && Expired(SalesType::dontgiveup);
        for (SalesType t : ActiveSalesPackages)
            expired = expired || Expired(t);
        if (expired) {
            // The handle is dropped first because UpdateActivePackage leads to RestartCountdown,
            // which would otherwise stop this very routine in the middle of its work. If offers
            // remain, a fresh countdown has been started by the time this one returns.
            _countdown = {};
            UpdateActivePackage();
            co_return;
        }
    }
}

// Negative input shows as zero. For 3725 seconds: 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 %
// 60 = 5, giving "01:02:05".
std::string SalesPackageManager::ButtonTime(int t) {
    t = std::max(t, 0);
    return fmt::format("{:02}:{:02}:{:02}", t / 3600, t / 60 % 60, t % 60);
}

// Label and offer are matched by position in the list, the same way ShowButton matches icons; the
// two must stay in step or a button would show another offer's time.
void SalesPackageManager::UpdateTimer() {
    const engine::Ref<engine::Text> texts[2] = {TimerText, TimerText2};
    for (std::size_t i = 0; i < 2 && i < ActiveSalesPackages.size(); ++i)
        if (engine::Text* t = texts[i].get()) t->SetText(ButtonTime(SecondsLeft(ActiveSalesPackages[i])));
    if (ActiveDontgiveup)
        if (engine::Text* t = TimerText3.get()) t->SetText(ButtonTime(SecondsLeft(SalesType::dontgiveup)));
}

// ---- buttons ----

void SalesPackageManager::SetIcon(const engine::Ref<engine::Image>& image, SalesType type) {
    engine::Image* i = image.get();
    const PlayerStatusData* status = Status();
    if (i == nullptr || status == nullptr) return;
    const auto it = status->SalesImage.find(type);
    if (it == status->SalesImage.end()) return;
    if (const engine::Sprite* sprite = engine::Sprites::FindInAtlas(Sales, it->second))
        i->SetSprite(sprite);
    else
        i->SetSprite(Sales + "/" + it->second);
}

// Draws the running offers on the map buttons. It only shows panels, so after a removal HideButton
// has to run first. Labels are set before their panel opens, so the old time does not flash up.
void SalesPackageManager::ShowButton() {
    if (InLevel()) return;
    if (ActiveDontgiveup) {
        SetIcon(SalesButtonImage3, SalesType::dontgiveup);
        UpdateTimer();
        ShowPanel(SalesElement3);
    }
    int slot = 0;
    if (ActiveSalesPackages.size() >= 2) {
        SetIcon(SalesButtonImage, ActiveSalesPackages[0]);
        SetIcon(SalesButtonImage2, ActiveSalesPackages[1]);
        UpdateTimer();
        ShowPanel(SalesElement);
        ShowPanel(SalesElement2);
        slot = 2;
    } else if (ActiveSalesPackages.size() == 1) {
        SetIcon(SalesButtonImage, ActiveSalesPackages[0]);
        UpdateTimer();
        ShowPanel(SalesElement);
        slot = 1;
    }
    // The third button takes the height of the first free place: the first button's with no list
    // offer, the second's with one, and its own with two.
    if (engine::RectTransform* r = SalesButtonPos3.get())
        r->SetAnchoredPosition({r->anchoredPosition().x, SaleButtonYs[static_cast<std::size_t>(slot)]});
    StartRoutine(RedrawTimers());
}

engine::Routine SalesPackageManager::RedrawTimers() {
    // Labels laid out during the window's show animation are set again for a moment.
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        co_await engine::Wait::Frame();
        elapsed += engine::Time::deltaTime();
        UpdateTimer();
    }
}

void SalesPackageManager::HideButton() {
    if (ActiveSalesPackages.size() <= 1) HidePanel(SalesElement2);
    if (ActiveSalesPackages.empty()) HidePanel(SalesElement);
    if (!ActiveDontgiveup) HidePanel(SalesElement3);
}

// Indexes 0 and 1 are positions in the list as it stands now, not fixed kinds; 2 and above mean
// dontgiveup. A negative index matches nothing.
void SalesPackageManager::OpenShopByButton(int index) {
    SalesType type = SalesType::None;
    if (index < 2) {
        if (index >= 0 && index < static_cast<int>(ActiveSalesPackages.size()))
            type = ActiveSalesPackages[static_cast<std::size_t>(index)];
    } else if (ActiveDontgiveup) {
        type = SalesType::dontgiveup;
    }
    // A button left up after its offer ended does nothing.
    if (type == SalesType::None) return;
    StartRoutine(ShowSales(type, index));
}

// The position in the table is the icon number, so both must keep the same order: icon 3 gives
// "TURBO DEAL". A number outside 0 to 8, such as the -1 ShowSales uses for no icon, gives an empty
// name.
std::string SalesPackageManager::IconToString(int IconIndex) {
    static const char* const kNames[] = {"Special OFFER", "Purchase BONUS", "SALE",
                                         "TURBO DEAL",    "booster blast",  "credit refill",
                                         "just for you",  "last chance",    "superise"};
    if (IconIndex < 0 || IconIndex > 8) return "";
    return kNames[IconIndex];
}

// ---- pages ----

engine::Routine SalesPackageManager::MakePage(SalesType type) {
    if (bundle) bundle->Unload(false);
    bundle = DUtility::AssetBundleManager::Instance().LoadFromFile(PackageBundleName, false);
    const auto it = TypeToBundle.find(type);
    engine::GameObject* made =
        bundle && it != TypeToBundle.end() ? engine::Templates::Instantiate(it->second) : nullptr;
    co_await engine::Wait::Frame();
    PageCaches[type] = engine::Ref<engine::GameObject>(made);
}

// Null when the kind was never made, when its object can no longer be reached, or when no
// SalesPackage is found in it.
SalesPackage* SalesPackageManager::PageOf(SalesType type) {
    const auto it = PageCaches.find(type);
    if (it == PageCaches.end()) return nullptr;
    engine::GameObject* go = it->second.get();
    return go ? go->GetComponentInChildren<SalesPackage>(true) : nullptr;
}

// A cached page passes here at every showing, so old handlers are cleared first; otherwise one
// close would run OnClose several times. The kind to end on finish is read from the page itself,
// so the template's SalesType has to agree with its key in TypeToBundle.
void SalesPackageManager::SetUpPage(SalesPackage* page) {
    page->ClearAction();
    const SalesType kind = page->SalesType;
    page->OnSaleFinish.Add(this, [this, kind] { AddOrRemove(kind, false); });
    page->OnCloseEvent.Add(this, &SalesPackageManager::OnClose);
}

// Opens a page for an offer that starts now. It always makes a new page, unlike ShowSalesForAuto,
// which reuses a cached one.
engine::Routine SalesPackageManager::ShowSalesPackageCo(SalesType type) {
    auto made = StartRoutine(MakePage(type));
    co_await made;
    SalesPackage* page = PageOf(type);
    if (page == nullptr) {
        engine::Log::Warning("Offer page not made: " + SalesTypeName(type));
        if (bundle) bundle->Unload(false);
        bundle.reset();
        co_return;
    }
    // Nothing is taken or recorded until the page exists, so a page that fails to load costs no
    // token and starts no offer.
    if (PlayerStatusData* status = Status()) status->Recorder.SetSalesToken(type, -1, false);
    // A starting offer has its full time ahead, so the page is given the whole lifetime: 3600 for
    // FirstSale, 18000 otherwise.
    page->SetCurrentTIme(Lifetime(type));
    SetUpPage(page);
    ShowPanel(DarkScreenElement);
    toggleUIButton(false);
    AddOrRemove(type, true);
    page->Show(false);
    if (bundle) bundle->Unload(false);
    bundle.reset();
}

// Reopens an offer that is already running, so it takes no token and does not touch the recorded
// time. The bundle is loaded and released only when the page has to be made.
engine::Routine SalesPackageManager::ShowSalesForAuto(SalesType type) {
    if (PageOf(type) == nullptr) {
        auto made = StartRoutine(MakePage(type));
        co_await made;
        if (bundle) bundle->Unload(false);
        bundle.reset();
    }
    // Looked up again because the cache entry may have been filled during the wait, and may still
    // be null if the page could not be made.
    SalesPackage* page = PageOf(type);
    if (page == nullptr) {
        engine::Log::Warning("Offer page not made: " + SalesTypeName(type));
        co_return;
    }
    SetUpPage(page);
    ShowPanel(DarkScreenElement);
    page->Show(false);
    toggleUIButton(false);
}

engine::Routine SalesPackageManager::ShowSales(SalesType type, int index) {
    (void)index;
    const PlayerStatusData* status = Status();
    int icon = -1;
    if (status != nullptr) {
        const auto it = status->SalesImage.find(type);
        if (it != status->SalesImage.end()) icon = std::atoi(it->second.c_str());
    }
    // Reports the caption belonging to the icon, not the offer kind, so the statistics show which
    // picture the player pressed.
    Report("sale-show", IconToString(icon));
    auto shown = StartRoutine(ShowSalesForAuto(type));
    co_await shown;
}

// ---- store ----

void SalesPackageManager::OpenShop(ItemType tab) {
    StartRoutine(OpenShopCo(tab));
}

// Shows the shop if it already exists, otherwise has the resource manager load it. Without that
// manager the call does nothing.
engine::Routine SalesPackageManager::OpenShopCo(ItemType tab) {
    (void)tab;
    if (ShopUI::Instance != nullptr) {
        ShopUI::Instance->Show(false, ItemType::None);
        co_return;
    }
    DUtility::DResourceManager* resources = DUtility::DResourceManager::Instance;
    if (resources == nullptr) co_return;
    auto loading = resources->StartRoutine(resources->LoadShopUI(false, ItemType::None));
    co_await loading;
}

engine::Routine SalesPackageManager::LoadSalesPackageInShop() {
    co_await engine::Wait::Frame();
}

// Ties the names used in template data to the members, so renaming a string here means changing
// the templates too. The three OpenShopByButton methods each fix one index, giving every map
// button a method that needs no argument.
VI_TEMPLATE_COMPONENT(SalesPackageManager, f.Ref("SalesElement", &SalesPackageManager::SalesElement);
                      f.Ref("SalesButtonImage", &SalesPackageManager::SalesButtonImage);
                      f.Ref("SalesButtonPos", &SalesPackageManager::SalesButtonPos);
                      f.Ref("SalesElement2", &SalesPackageManager::SalesElement2);
                      f.Ref("SalesButtonImage2", &SalesPackageManager::SalesButtonImage2);
                      f.Ref("SalesButtonPos2", &SalesPackageManager::SalesButtonPos2);
                      f.Ref("SalesElement3", &SalesPackageManager::SalesElement3);
                      f.Ref("SalesButtonImage3", &SalesPackageManager::SalesButtonImage3);
                      f.Ref("SalesButtonPos3", &SalesPackageManager::SalesButtonPos3);
                      f.Ref("DarkScreenElement", &SalesPackageManager::DarkScreenElement);
                      f.Ref("TimerText", &SalesPackageManager::TimerText);
                      f.Ref("TimerText2", &SalesPackageManager::TimerText2);
                      f.Ref("TimerText3", &SalesPackageManager::TimerText3);
                      f.Field("PackageBundleName", &SalesPackageManager::PackageBundleName);
                      f.Custom("TypeToBundle",
                               [](const nlohmann::json& j, engine::CompileContext& cc,
                                  engine::TemplateValueWriter<SalesPackageManager>& out) {
                                   if (!j.is_object()) {
                                       cc.Error("an object of offer kind to page name is needed");
                                       return false;
                                   }
                                   std::map<SalesType, std::string> map;
                                   for (const auto& [k, v] : j.items()) {
                                       bool found = false;
                                       // The key is matched against the names of kinds 0 to 9, so
                                       // a new kind numbered 10 would be rejected until this bound
                                       // is raised. A known name with a value that is not a string
                                       // is rejected as well.
                                       for (int i = 0; i <= 9; ++i) {
                                           if (SalesTypeName(static_cast<SalesType>(i)) == k &&
                                               v.is_string()) {
                                               map[static_cast<SalesType>(i)] = v.get<std::string>();
                                               found = true;
                                           }
                                       }
                                       if (!found) {
                                           cc.Error("\"" + k + "\" is not an offer kind with a page name");
                                           // One bad entry rejects the whole table; the writer is
                                           // set only after all entries have passed, so no partial
                                           // map is applied.
                                           return false;
                                       }
                                   }
                                   // The map is captured by value because the writer outlives this
                                   // function and its local.
                                   out = [map](SalesPackageManager& m, engine::ApplyContext&) {
                                       m.TypeToBundle = map;
                                   };
                                   return true;
                               });
                      f.Ref("_currentCanvas", &SalesPackageManager::_currentCanvas);
                      f.Method("OpenShopByButton0", [](SalesPackageManager& m) { m.OpenShopByButton(0); });
                      f.Method("OpenShopByButton1", [](SalesPackageManager& m) { m.OpenShopByButton(1); });
                      f.Method("OpenShopByButton2", [](SalesPackageManager& m) { m.OpenShopByButton(2); }););
