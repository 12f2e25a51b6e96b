#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A scene hook: whatever the scene binds to TriggerEvent runs on Trigger.
class ActionTrigger : public engine::Component {
  public:
    engine::Event<> TriggerEvent;

    void Trigger() {
        if (TriggerEvent.HasListeners()) TriggerEvent.Invoke();
    }
};
