#pragma once

#include <cstdint>

#include "engine/core/Event.h"
#include "mScript/Tutorial/TutorialTransition.h"

// True once its event was raised: listens from Init until it passes.
class EventTransition : public TutorialTransition {
  public:
    void Init(LevelManager* levelManager) override;
    bool Check() override;
    void Reset() override;
    void Click() { _clicked = true; }

  protected:
    // The event it waits for; null while there is none to listen to.
    virtual engine::Event<>* Source() const = 0;

  private:
    bool _clicked = false;
    std::uint64_t _listener = 0;
    void Unsubscribe();
};
