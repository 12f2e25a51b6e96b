#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"

// The attention badge on a button: wiggles every 3 s until told to stop.
class SignAnimation : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> SignJump;
    engine::Vector3 DefaultPosition;
    // The running wiggle; inactive when there is none.
    engine::Sequence temp;

    void StartJump();
    void StopJump();
    bool SequenceStatus() const;
    // Shown and jumping (a jump under way is kept), or stopped and hidden.
    void SetShown(bool on);

    // One wiggle cycle: pause, swing out, five swings across, back to rest.
    static constexpr float kPause = 2.0f;
    static constexpr float kAngle = 10.0f;
    static constexpr int kSwings = 5;

  private:
    void OnWiggleKilled();
};
