/*
 * Works out the two win bonuses from the level cost, puts them on the end panel and plays its
 * extra text, whose callback ends the action. Atlantis levels skip the coins but still show the
 * text.
 */
#include "mScript/Blackboard/GoodGameAction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"
#include "mScript/Level/SceneTransitor.h"

// Single precision, in this order: the figures the panel shows depend on it.
float GoodGameAction::CompletionBonus(int levelCost, int stockLeft) {
    const float c = static_cast<float>(levelCost);
    const float s = static_cast<float>(stockLeft);
    // For cost 1000, 5 cards left give floor(750 + 2.5 * 8) = 770; 30 cards would give about 2703
    // and are capped at 2000.
    const float bonus = std::floor(0.75f * c + std::pow(2.5f, s / 5.0f) * (0.008f * c));
    return std::min(bonus, 2.0f * c);
}

float GoodGameAction::SpeedBonus(int levelCost, int secondsLeft) {
    const float c = static_cast<float>(levelCost);
    const float t = static_cast<float>(secondsLeft);
    // The outer trunc matters when the cap is not whole: cost 1001 with 200 seconds left is capped
    // at 250.25 and pays 250.
    return std::trunc(std::min(std::trunc(t * 0.0025f * c), 0.25f * c));
}

void GoodGameAction::OnExecute() {
    ::EndGamePanel* panel = EndGamePanel.get();
    ::LevelManager* table = LevelManager.get();
    SceneTransitor* transitor = SceneTransitor::Instance();
    const bool atlantis = transitor && transitor->isAtlantisLevel;
    bool playTimeBonus = false;
    if (!atlantis && panel) {
        const int cost = TableLink::LevelCost(table);
        panel->SetGoodGameMoney(CompletionBonus(cost, TableLink::StockCount(table)));
        if (!TableLink::TimerEnded(table)) {
            const float speed = SpeedBonus(cost, TableLink::TimerCurrentTime(table));
            panel->TotalTimeMoney = speed;
            panel->SetTimerMoney(speed);
            playTimeBonus = true;
        }
    }
    if (!panel) {
        // The graph waits for this call, so a missing panel must still end the step.
        EndAction();
        return;
    }
    panel->StartRoutine(panel->ShowExtraText(playTimeBonus, [this] { EndAction(); }));
}
