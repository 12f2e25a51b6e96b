#include "Task/DailyTaskManager.h"

#include "Scripts/AdManagerWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/Events/EventRegister.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/Statistic/StatReporter.h"

using DUtility::Events::DailyTaskEvent;
using DUtility::Events::EventRegister;

DailyTaskManager* DailyTaskManager::Instance = nullptr;

namespace {
const bool kRegistered = (engine::StaticReset::Register(&DailyTaskManager::ResetStatics), true);
}

void DailyTaskManager::ResetStatics() {
    Instance = nullptr;
}

void DailyTaskManager::Awake() {
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void DailyTaskManager::Start() {
    EventRegister::DEventStartListening<DailyTaskEvent>(this);
}

void DailyTaskManager::OnDestroy() {
    EventRegister::DEventStopListening<DailyTaskEvent>(this);
    if (Instance == this) Instance = nullptr;
}

void DailyTaskManager::RefreshAllToken() {
    static constexpr DailyTaskEventType kDrawable[] = {
        DailyTaskEventType::ClearCard,
        DailyTaskEventType::PlayGame,
        DailyTaskEventType::PlayGameInCurrentIsland,
        DailyTaskEventType::WinCoin,
        DailyTaskEventType::ClearSpecificNumber,
        DailyTaskEventType::ClearSpecificSuit,
        DailyTaskEventType::WinGameInCurrentIsland,
        DailyTaskEventType::CollectStar,
        DailyTaskEventType::UseWild,
        DailyTaskEventType::UseLightning,
    };
    for (DailyTaskEventType kind : kDrawable)
        DataNeedToSave.TokenDict[kind] = 100;
}

// Task progress comes with the daily tasks themselves.
void DailyTaskManager::OnDEvent(DailyTaskEvent eventType) {
    (void)eventType;
}

namespace {

void Report(const char* event, const std::string& where, bool withLevel = false) {
    if (StatReporter::Instance == nullptr) return;
    StatFields fields;
    fields.where = where;
    if (withLevel && PlayerStatusData::Instance != nullptr)
        fields.cur_level = std::to_string(PlayerStatusData::Instance->CurrentFinishedLevelIndex);
    StatReporter::Instance->EventLog(event, fields);
}

bool InterstitialReady() {
    return AdManagerWrapper::Instance != nullptr &&
           AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::FULLSCREEN);
}

}  // namespace

void DailyTaskManager::ShowFullScreenAd(std::string where, std::function<void()> callback,
                                        std::function<void()> succeed) {
    StartRoutine(ShowQuanPinAD(std::move(where), std::move(callback), std::move(succeed)));
}

engine::Routine DailyTaskManager::ShowQuanPinAD(std::string where, std::function<void()> callback,
                                                std::function<void()> succeed) {
    if (!InterstitialReady()) {
        Report("screen-ad-unavailable", where);
        if (callback) callback();
        co_return;
    }
    if (!QuanPinAD) {
        engine::GameObject* overlay = engine::Templates::Instantiate(kQuanPinADTemplate, transform());
        if (overlay != nullptr)
            QuanPinAD = engine::Ref<engine::UIPanel>(overlay->GetComponent<engine::UIPanel>());
        if (!QuanPinAD) engine::Log::Warning(std::string("No panel in template ") + kQuanPinADTemplate);
        co_await engine::Wait::Frame();
    }
    if (QuanPinAD) QuanPinAD->Show();
    co_await engine::Wait::Seconds(1.0f);
    if (!InterstitialReady()) {
        // The overlay stays: the continuation hides it.
        Report("screen-ad-unavailable", where);
        if (callback) callback();
        co_return;
    }
    if (SalesPackageManager::Instance != nullptr) SalesPackageManager::Instance->needShowSale = false;
    if (succeed) succeed();
    runAd = true;
    AdManagerWrapper* ads = AdManagerWrapper::Instance;
    ads->CleanFullScreenAdCallBack();
    ads->SetFullScreenAdCallBack(true, nullptr, nullptr,
                                 AdAction(this, [this, callback] { StartRoutine(RunAfterFrame(callback)); }),
                                 nullptr);
    StartRoutine(RunAfterTwoSeconds(callback));
    Report("screen-ad-show", where, true);
    // Inside the 30-s gap this shows nothing and no close comes: the 2-s wait goes on.
    ads->ShowFS();
}

engine::Routine DailyTaskManager::RunAfterFrame(std::function<void()> callback) {
    co_await engine::Wait::Frame();
    RunPendingAd(callback);
}

engine::Routine DailyTaskManager::RunAfterTwoSeconds(std::function<void()> callback) {
    co_await engine::Wait::Seconds(2.0f);
    RunPendingAd(callback);
}

// The first of the two waits to get here runs the continuation.
void DailyTaskManager::RunPendingAd(const std::function<void()>& callback) {
    if (!runAd) return;
    runAd = false;
    if (callback) callback();
}

void DailyTaskManager::CloseQuanPinAD() {
    if (QuanPinAD) QuanPinAD->Hide(true);
}
