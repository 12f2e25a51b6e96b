#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The five-slot video bonus of the daily-bonus panel. For now: its +20% switch and badge; the
// bonus itself comes with the recurring rewards.
class VideoBonusColum : public engine::Component {
  public:
    engine::Ref<engine::GameObject> add20Percent;

    bool IsAdd20Percent() const { return isAdd20Percent; }
    // Shows or hides the badge with it.
    void SetIsAdd20Percent(bool value);

  private:
    bool isAdd20Percent = false;
};
