#include "Task/DailyTaskManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "mScript/DUtility/Events/EventRegister.h"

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
