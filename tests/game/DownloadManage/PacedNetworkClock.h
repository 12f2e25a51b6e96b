#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/NetworkClock.h"

// Network time-outs run on the real clock; while this lives it moves with the frames instead, as
// in a run paced at the frame rate, so a scripted server's time-outs come after frames.
class PacedNetworkClock {
  public:
    PacedNetworkClock() {
        engine::NetworkClock::SetManual(1000.0);
        _tick = engine::Engine::AddPhaseHandler(engine::FramePhase::StartPass, [] {
            engine::NetworkClock::Advance(engine::Time::unscaledDeltaTime());
        });
    }
    ~PacedNetworkClock() {
        engine::Engine::RemovePhaseHandler(_tick);
        engine::NetworkClock::UseSteady();
    }
    PacedNetworkClock(const PacedNetworkClock&) = delete;
    PacedNetworkClock& operator=(const PacedNetworkClock&) = delete;

  private:
    engine::Engine::PhaseHandlerId _tick = 0;
};
