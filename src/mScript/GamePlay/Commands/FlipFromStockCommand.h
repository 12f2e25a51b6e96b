#pragma once

#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "mScript/DUtility/ICommand.h"

class Card;
class LevelManager;

// Turns the stock's next card onto the waste. A tapped turn breaks the combo; cards that would
// have fitted the old waste card wiggle as missed ones. Dead turns in a row may have the next stock
// card swapped for a playable one. A special card leaves the waste and fires its effect.
class FlipFromStockCommand : public DUtility::ICommand,
                             public std::enable_shared_from_this<FlipFromStockCommand> {
  public:
    FlipFromStockCommand(LevelManager* level, Card* cardToStore, bool breakCombo);
    ~FlipFromStockCommand() override;

    void Execute(bool CleanAfterExecute) override;
    void Undo() override;
    void Clean() override;

    // The swap draw after `count` dead turns in a row.
    bool ChangeCardProbability(int count);
    // A used special card's exit to the deal position.
    void PopToDealPosition();

    engine::Ref<Card> card;
    engine::Ref<LevelManager> levelManager;
    engine::Sequence sequence;
    bool _undoable = false;
    bool _hintWasOn = false;
    std::array<float, 4> AChangeCardProbability{0.5f, 0.7f, 0.8f, 0.9f};
    std::array<float, 5> BChangeCardProbability{0.3f, 0.45f, 0.6f, 0.75f, 0.85f};

  private:
    static engine::Routine FlyCo(std::shared_ptr<FlipFromStockCommand> self);
    void Landed();

    bool _breakCombo = true;
};
