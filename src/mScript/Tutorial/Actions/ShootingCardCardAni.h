#pragma once

#include "mScript/Tutorial/TutorialAction.h"

// A demonstration shot of the waste card at a reed card, and its undoing.
class ShootingCardCardAni : public TutorialAction {
  public:
    bool toggle = false;
    int id = 0;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;

    // Puts the waste card of the shot at table card `id` back and shows the target's reeds again
    // (also used by Skip for every pending shot).
    static void PutBack(LevelManager* table, int id);
};
