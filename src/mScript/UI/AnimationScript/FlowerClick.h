/*
 * Pairs a press handler with one reusable tween, which Awake creates before a press can restart
 * it.
 */
#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"

// A flower that bounces and sparkles when tapped.
class FlowerClick : public engine::Component, public engine::IPointerDownHandler {
  public:
    // May be null; a press then only bounces.
    engine::Ref<engine::ParticleSystem> particle;
    engine::Tween clickAni;

    void OnPointerDown(engine::PointerEventData& data) override;

  protected:
    void Awake() override;
};
