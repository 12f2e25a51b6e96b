#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// One message of the inbox: 0 a free play for a video, 1 a coin video, 2 the master levels.
class InBoxItem : public engine::Component {
  public:
    engine::Ref<engine::Image> BigSprite;
    engine::Ref<engine::Button> CancelButton;
    engine::Ref<engine::Button> WatchButton;
    engine::Ref<engine::Button> GoButton;
    int index = 0;

    void CancelItem();
    void WatchVideo();
    void GoWindow();
    void OnVideoSuccess();
    void Other();

  protected:
    void Awake() override;
};
