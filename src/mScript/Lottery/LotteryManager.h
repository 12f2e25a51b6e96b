#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// The treasure-card lottery window. For now it ends as soon as someone listens for its end; the
// lottery itself comes with the economy.
class LotteryManager : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> boxPos;
    engine::Event<> OnLotteryFinish;

  protected:
    void Update() override;

  private:
    bool _finished = false;
};
