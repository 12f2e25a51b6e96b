#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "mScript/DailyBonus/VideoBonusPick.h"

class VideoBonusItem;

// The five-slot video bonus: each of the first four counted videos opens the pick and writes its
// coins into a slot, the fifth pays a Wild card and marks all five won until the next day.
class VideoBonusColum : public VideoBonusPick {
  public:
    static constexpr int kSlots = 5;

    std::array<engine::Ref<VideoBonusItem>, kSlots> videoBonusItems;
    std::array<engine::Ref<engine::GameObject>, kSlots> progress;

    void OnShow() override;
    void UpdateUI();
    void OnVideoSuccess() override;

  protected:
    void OnPicked(int amount) override;
};
