#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/panel/UIPanel.h"
#include "engine/render/Camera.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"

// Plays a table the simplest way a person could: tap a card that fits the waste, else turn the
// stock, else end the game. Taps go through the pointer like a person's, at the card's middle.
// Header-only: the game's objects live in the game library the tests link.
class ScriptedPlayer {
  public:
    enum class Move { None, Take, Turn, EndGame };

    // The moves made, in order ("take 12", "turn", "end").
    std::vector<std::string> moves;

    // The table is ready for the next move.
    static bool Ready(const LevelManager& table) {
        return table.CanBeControlled() && !table.hasCardMoving && table.popCardCount == 0 && !table.undoing &&
               table.PeekStack() != nullptr;
    }

    // The uncovered card a person would take now: the first that fits, in the uncovered order.
    static Card* FindTake(LevelManager& table) {
        Card* top = table.PeekStack();
        if (top == nullptr) return nullptr;
        for (int id : table._interactableCards) {
            Card* card = table.getPoolCard(id);
            if (card == nullptr || !card->GetInteractbable()) continue;
            if (card->GetCardData() && card->GetCardData()->GetCardType() != CardType::NORMAL) continue;
            if (card->Match(top)) return card;
        }
        return nullptr;
    }

    static void Tap(Card* card) {
        engine::Camera* camera = engine::Camera::main();
        if (card == nullptr || camera == nullptr) return;
        const engine::Vector3 p = camera->WorldToScreenPoint(card->transform()->position());
        engine::Input::SimulateClick({p.x, p.y});
    }

    // One decision; the tap takes effect in the next frame.
    Move Act(LevelManager& table) {
        if (table.GameWon || table.GameLost) return Move::None;
        // The last-chance offer after End Game: no video, the level ends.
        if (LevelUIManager* ui = table.LvlUIManager.get()) {
            if (ui->addCardVdieoElement && ui->addCardVdieoElement->IsVisible()) {
                moves.push_back("close");
                table.AddCardVdieoClose();
                return Move::EndGame;
            }
        }
        // A cleared table waits for its win; its buttons are gone.
        if (!Ready(table) || table._interactableCards.empty()) return Move::None;
        // The unlock-sand card is always worth a tap.
        if (!table.HasUnlockSandCard)
            for (int id : table._interactableCards)
                if (Card* card = table.getPoolCard(id);
                    card && card->GetCardData() &&
                    card->GetCardData()->GetCardType() == CardType::UNLOCKSAND) {
                    moves.push_back("sand " + std::to_string(card->Index));
                    Tap(card);
                    return Move::Take;
                }
        if (Card* take = FindTake(table)) {
            moves.push_back("take " + std::to_string(take->Index));
            Tap(take);
            return Move::Take;
        }
        if (!table._stock.empty() && table._ableToFlip) {
            moves.push_back("turn");
            Tap(table._stock.back().get());
            return Move::Turn;
        }
        moves.push_back("end");
        table.EndGameClick();
        return Move::EndGame;
    }

    // Plays until the level is won or lost, or the frame budget runs out; true when it ended.
    bool PlayToEnd(LevelManager& table, const std::function<void()>& step, int maxFrames = 40000) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (table.GameWon || table.GameLost) return true;
            Act(table);
            step();
        }
        return table.GameWon || table.GameLost;
    }
};
