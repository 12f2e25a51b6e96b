#pragma once

#include "Task/DataNeedToSave.h"
#include "engine/core/Component.h"
#include "mScript/DUtility/Events/DailyTaskEvent.h"
#include "mScript/DUtility/Events/DeventListener.h"

// The daily and new-user tasks. For now: their save record, the new day and the bus listener.
class DailyTaskManager : public engine::Component,
                         public DUtility::Events::DeventListener<DUtility::Events::DailyTaskEvent> {
  public:
    static DailyTaskManager* Instance;

    ::DataNeedToSave DataNeedToSave;

    // The daily tasks' new day: the pick tokens of the drawable kinds go back to 100.
    void RefreshAllToken();
    void OnDEvent(DUtility::Events::DailyTaskEvent eventType) override;

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
