#pragma once

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"

// One card of the win celebration: it jumps across the screen with shrinking bounces, trailing
// particles of its suit and number.
class BounceCard : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> SuitSystem, NumSystem, BgSystem;
    engine::Ref<engine::ParticleSystemRenderer> suitRenderer, numRenderer, bgRenderer;
    engine::Ref<engine::SpriteRenderer> suitS, numS, bgS, bigNumS, cardFront;

    // The face drawn last: suit 0..3 (club, spade, diamond, heart) and number 0..25.
    int suit = 0;
    int number = 0;
    float lastDuration = 0.0f;
    engine::Sequence jump;

    void SetSuitAndNum();
    void StartJump(float x, float y, float z, int JumpNum);
    void LiftCanvas();
    void DropCavas();

    // The bouncing path: across in `duration`, `numJumps` jumps of shrinking height.
    engine::Sequence myDOJump(engine::Transform* target, float endX, float endY, float endZ, float jumpPower,
                              int numJumps, float duration, bool snapping);

  private:
    void SetOrders(int bg, int trails, int back, int face);
};
