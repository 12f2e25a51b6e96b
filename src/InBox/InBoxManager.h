#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The inbox. For now: its map button, which windows opened on the map hide and show again.
class InBoxManager : public engine::Component {
  public:
    static InBoxManager* Instance;

    engine::Ref<engine::GameObject> InboxButton;

    void ToggleInboxButton(bool toggle);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
