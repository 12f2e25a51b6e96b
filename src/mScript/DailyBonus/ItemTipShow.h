#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// The small explanation over a sign-in reward: 2 s in full, then it fades over a second; a tap
// skips to the fade.
class ItemTipShow : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Text> text;
    float t = 0.0f;

    void Show(const std::string& term, engine::Transform* pos);

  protected:
    void Update() override;

  private:
    engine::Routine Settle();
};
