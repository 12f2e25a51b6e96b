/*
 * Runs the new-user button while it is enabled: a looping coin-fall tween plus a label with the
 * time left. Enabling it first reports the player's level and stars to the daily-task events, then
 * rebuilds the tween and writes the label; disabling it kills the tween. Later label updates come
 * from the status recorder's tick, which Start subscribes to only inside the new-user period.
 */
#include "Task/NewUserTaskBtn.h"

#include "Task/DailyTaskEventType.h"
#include "Task/DailyTaskManager.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/PlayerData/PlayerStatusData.h"

using DUtility::Events::DailyTaskEvent;
using engine::Vector3;

void NewUserTaskBtn::Start() {
    PlayerStatusData* status = PlayerStatusData::Instance;
    if (status == nullptr || !DailyTaskManager::InNewUserPeriod()) return;
    status->Recorder.OnUpdateTicking.Add(this, &NewUserTaskBtn::WriteTimer);
    // Remembered so that OnDestroy removes the handler only if it was added.
    _subscribed = true;
}

void NewUserTaskBtn::OnDestroy() {
    // The player data may already be gone at teardown, so the instance is looked up again here.
    if (_subscribed && PlayerStatusData::Instance != nullptr)
        PlayerStatusData::Instance->Recorder.OnUpdateTicking.Remove(this, &NewUserTaskBtn::WriteTimer);
}

void NewUserTaskBtn::OnEnable() {
    if (const PlayerStatusData* status = PlayerStatusData::Instance) {
        DailyTaskEvent::Trigger(DailyTaskEventType::ReachLevel, 1, status->CurrentFinishedLevelIndex);
        DailyTaskEvent::Trigger(DailyTaskEventType::TotalStars, status->TotalStars, 0);
    }
    PlayCoins();
    WriteTimer(0);
}

void NewUserTaskBtn::OnDisable() {
    sequence.Kill();
}

void NewUserTaskBtn::PlayCoins() {
    // The sequence loops forever, so the old one must end before a new one moves the same coins.
    sequence.Kill();
    sequence = engine::Sequence::Create();
    // Start time of the current coin. Each coin starts up to 0.1 s after the one before, while a
    // fall lasts at least 0.4 s, so neighbouring falls overlap.
    float s = 0.0f;
    for (const engine::Ref<engine::RectTransform>& ref : coins) {
        engine::RectTransform* coin = ref.get();
        if (coin == nullptr) continue;
        const float fall = engine::Random::Range(0.4f, 0.5f);
        const float x = static_cast<float>(engine::Random::Range(-40, 40));
        const float scale = engine::Random::Range(0.9f, 1.1f);
        // Placing the coin is a callback because every loop must bring it back to the top and undo
        // the zero scale it ended with. The random values are drawn once per build, so all loops
        // look alike.
        sequence.InsertCallback(s, this, [coin, x, scale] {
            coin->SetAnchoredPosition({x, 120.0f});
            coin->SetLocalScale(Vector3(scale, scale, scale));
        });
        sequence.Insert(s, engine::UITween::AnchorPosY(coin, -20.0f, fall));
        sequence.Insert(s, engine::Tween::LocalRotate(coin, Vector3(0.0f, 0.0f, 360.0f), fall,
                                                      engine::RotateMode::Shortest));
        sequence.InsertCallback(s + fall, this, [coin] { coin->SetLocalScale(Vector3::zero()); });
        s += engine::Random::Range(0.0f, 0.1f);
    }
    sequence.AppendInterval(2.0f).SetLoops(-1).SetTarget(this);
}

void NewUserTaskBtn::WriteTimer(int) {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (!timerText || status == nullptr) return;
    timerText->SetText(DailyTaskManager::NewUserTimeLeft(status->FirstOpenAppTime, engine::Clock::Now()));
}

VI_TEMPLATE_COMPONENT(NewUserTaskBtn, f.Field("coins", &NewUserTaskBtn::coins);
                      f.Ref("timerText", &NewUserTaskBtn::timerText););
