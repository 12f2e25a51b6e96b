#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Card;
class LevelManager;
class LevelUIManager;

// One step a tutorial state runs when it is entered.
class TutorialAction : public std::enable_shared_from_this<TutorialAction> {
  public:
    virtual ~TutorialAction() = default;

    // Given by the engine before Execute.
    engine::Ref<LevelManager> LevelmanagerRef;

    virtual void Execute() = 0;
    // The authored fields; a field of the wrong type throws.
    virtual void Read(const nlohmann::json& fields);

  protected:
    LevelManager* Table() const { return LevelmanagerRef.get(); }
    LevelUIManager* Display() const;
    // Table card `id`, or none with a warning: a script written for another layout skips the step.
    Card* TableCard(int id) const;
    // The waste's top card, or none with a warning.
    Card* WasteCard() const;
    // A card's world position projected by the main camera (pixels from the bottom left).
    static engine::Vector3 ScreenPos(Card* card);
};
