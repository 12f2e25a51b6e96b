/*
 * Schedules and cancels the game's local reminders as the app moves between background and
 * foreground. Pausing schedules one reminder with a randomly picked text; starting and resuming go
 * through CancelAll, which also resets haveCCsNotification and NotificationTimes. Those two values
 * gate AddCollectCoinsNotification: it closes both once it has scheduled, and CancelAll opens them
 * again. Both scheduling methods need PlayerStatusData::Instance and do nothing without it.
 */
#include "Notification/myNotificationManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/DailyBonus/IntervalLoot.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Statistic/StatReporter.h"
#include "platform/notifications/LocalNotifications.h"

myNotificationManager* myNotificationManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { myNotificationManager::ResetStatics(); }};

// Seconds to wait when the computed coin delay is zero or negative.
constexpr int kFullPotFallback = 100;

// The text comes from a numbered localization key: drawing 3 looks up "notification3". A new text
// needs both its key and a larger TextNum.
std::string PickText() {
    const int i = engine::Random::Range(0, myNotificationManager::TextNum);
    return engine::Localization::Get("notification" + std::to_string(i));
}

}  // namespace

void myNotificationManager::ResetStatics() {
    Instance = nullptr;
}

void myNotificationManager::Awake() {
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void myNotificationManager::OnDestroy() {
    // A later instance may have replaced this one in Awake, so only the current one clears the
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void myNotificationManager::Start() {
    CancelAll();
    // An id of 0 counts as a start that did not come from a notification.
    if (GetFromNotificationID() != 0 && StatReporter::Instance)
        StatReporter::Instance->EventLog("From Notification Enter Game");
}

void myNotificationManager::OnApplicationPause(bool paused) {
    if (paused)
        AddTomorrowNotification();
    else
        CancelAll();
}

void myNotificationManager::CancelAll() {
    platform::LocalNotifications::CancelAll();
    haveCCsNotification = false;
    if (PlayerStatusData* status = PlayerStatusData::Instance) status->Recorder.NotificationTimes = 1;
}

int myNotificationManager::GetFromNotificationID() {
    return platform::LocalNotifications::LaunchNotificationId();
}

void myNotificationManager::AddTomorrowNotification() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr) return;
    const std::string text = PickText();
    const engine::DateTime fire = status->FirstLoginGameTime.AddDays(1.0);
    // Schedule takes seconds from now while the status keeps the absolute time. With a first login
    // at 09:00 and a pause at 21:00 the same day, the delay is 43200.
    const double delay = (fire - engine::Clock::Now()).TotalSeconds();
    status->NotificationTime = fire;
    platform::LocalNotifications::Schedule(delay, kTitle, text, kIcon, kIconColor);
    engine::Log::Info("增加次日通知，通知时间为：" + fire.ToString());
}

void myNotificationManager::AddCollectCoinsNotification() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || haveCCsNotification || status->Recorder.NotificationTimes <= 0) return;
    const std::string text = PickText();
    int delay = IntervalLoot::MaxSec - status->Recorder.GetSecBeforeLastRecevieGift();
    const engine::DateTime now = engine::Clock::Now();
    engine::Log::Info("符合时间，现在是" + now.TimeOfDay().ToString() + "延时为：" + std::to_string(delay));
    // A remainder of -20, for example, becomes a delay of 100.
    if (delay <= 0) delay = kFullPotFallback;
    engine::Log::Info("通知时间是" + std::to_string(delay));
    platform::LocalNotifications::Schedule(delay, kTitle, text, kIcon, kIconColor);
    haveCCsNotification = true;
    // Computed after the fallback, so the stored time matches the delay that was scheduled.
    status->SetNotificationTime = now.AddSeconds(delay);
    status->Recorder.NotificationTimes = 0;
}

VI_TEMPLATE_COMPONENT(myNotificationManager, (void)f);
