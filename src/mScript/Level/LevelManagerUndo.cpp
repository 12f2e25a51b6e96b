// The undo stack and who pays for an undo.
#include "engine/core/GameObject.h"
#include "engine/panel/UIButton.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/Level/LevelManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/Shop.h"
#include "mScript/Tutorial/CardHintManager.h"

// Stacks one move's commands so it can be taken back later, and decides whether the undo button
// lights up. A null list is ignored, so UndoNewest can call UnDoAll on whatever it pops without
// meeting an empty entry.
void LevelManager::PushCommandList(std::shared_ptr<DUtility::CommandList> commandList, bool fromStock) {
    if (!commandList) return;
    _commandLists.push_back(std::move(commandList));
    // The move is already stacked here, so a won game keeps its history and just leaves the button
    // as it is.
    if (GameWon) return;
    // While undo is free, the button is raised just for a stock move that leaves something to
    // click. A stock move with 3 clickable cards goes on to the button; one with 0, or any move
    // not from the stock, returns here.
    if (_freeUndo && !(fromStock && GetClickableCardCount() > 0)) return;
    if (LevelUIManager* ui = LvlUIManager.get()) ui->ToggleUndoButton(true, false);
}

std::shared_ptr<DUtility::CommandList> LevelManager::PopCommandList() {
    if (_commandLists.empty()) return nullptr;
    // Tested before the pop: a size of 1 means this call empties the stack, so the button goes
    // off.
    if (_commandLists.size() == 1)
        if (LevelUIManager* ui = LvlUIManager.get()) ui->ToggleUndoButton(false, false);
    std::shared_ptr<DUtility::CommandList> list = _commandLists.back();
    _commandLists.pop_back();
    return list;
}

// Every condition has to hold. The undoing flag blocks a second press while an earlier undo is
// still running.
bool LevelManager::CanUndo() const {
    return !_commandLists.empty() && !inLighting && _canBeControlled && forceControll && !undoing;
}

void LevelManager::UndoNewest() {
    std::shared_ptr<DUtility::CommandList> list = PopCommandList();
    if (!list) return;
    // Until the move is taken back no other press counts (the commands clear it).
    undoing = true;
    // Runs after the flag is raised. In the other order, a command that clears the flag at once
    // would have its work overwritten, and CanUndo would stay false.
    list->UnDoAll();
}

// Tries the ways to pay in a fixed order: running free time, free undo, the first free undo, an
// owned undo item, then money. Each branch that applies returns, so one press is never charged
// twice.
void LevelManager::Undo() {
    if (!CanUndo()) return;
    LevelUIManager* ui = LvlUIManager.get();
    PlayerStatusData* status = PlayerStatusData::Instance;
    PlayerMoneyManager* money = _playerMoneyManagerRef.get();
    // The payment callbacks reach the table through this reference and test it first, so one that
    // runs after the table is gone does nothing.
    engine::Ref<LevelManager> self(this);
    auto restoreScreen = [self] {
        LevelManager* table = self.get();
        if (table == nullptr) return;
        if (LevelUIManager* u = table->LvlUIManager.get()) {
            u->HideTutorialMessage();
            u->ToggleBlockUserAction(true);
            u->ToggleUndoItemHightlight(false);
        }
    };
    if (ui != nullptr && ui->undoFreeTime > 0) {
        ui->undoFreeTimeRun = true;
        UndoNewest();
        return;
    }
    if (_freeUndo) {
        CardHintManager* hints = CardHintMangerRef();
        if (hints != nullptr && ui != nullptr && ui->UndoButton)
            hints->ToggleItemHint(ui->UndoButton->transform(), false);
        auto free = [self, restoreScreen] {
            LevelManager* table = self.get();
            if (table == nullptr) return;
            restoreScreen();
            table->UndoNewest();
            table->ClearCommands();
            if (CardHintManager* h = table->_cardHintMangerRef.get())
                if (h->IsTutorial) h->Sema = 0;
        };
        // A free undo still goes through Pay with a cost of 0. Without a money manager the
        // callback runs directly, so the undo does not depend on one.
        if (money) {
            money->Pay(0, free, nullptr);
        } else {
            free();
        }
        return;
    }
    // Offered from level index 4 on, once there is a wiggle, until the flag in the player's status
    // is set.
    if (status != nullptr && !status->GetFirstFreeUndo && GetCurrentLevelIndex() >= 4 && _hasAnyWiggle) {
        auto first = [self, restoreScreen] {
            LevelManager* table = self.get();
            if (table == nullptr) return;
            // Set inside the callback and not when the button is pressed, so the offer is used up
            // together with the undo itself.
            if (PlayerStatusData* s = PlayerStatusData::Instance) s->GetFirstFreeUndo = true;
            restoreScreen();
            if (LevelUIManager* u = table->LvlUIManager.get()) u->UpdateUndoCost(false);
            table->UndoNewest();
        };
        if (money) {
            money->Pay(0, first, nullptr);
        } else {
            first();
        }
        return;
    }
    if (status != nullptr) {
        auto owned = status->Inventory.find(ItemType::Undo);
        // An entry may be present with a count of 0, so finding the key is not enough.
        if (owned != status->Inventory.end() && owned->second >= 1) {
            // Written straight into the record: no item-change event.
            --owned->second;
            if (ui != nullptr) {
                // Going from 1 to 0 hides the counter; going from 3 to 2 keeps it visible and
                // writes "2".
                if (owned->second <= 0) {
                    ui->UpdateUndoCost(false);
                    if (ui->UndoNum) ui->UndoNum->SetActive(false);
                } else {
                    ui->UpdateUndoCost(true);
                    if (ui->UndoNum) ui->UndoNum->SetActive(true);
                    if (ui->UndoNumText) ui->UndoNumText->SetText(std::to_string(owned->second));
                }
            }
            UndoNewest();
            return;
        }
    }
    // The price comes from the UI and the charge from the money manager, so without either one the
    // press has no effect.
    if (money == nullptr || ui == nullptr) return;
    // The cast drops any fraction of the price.
    const int cost = static_cast<int>(ui->GetUndoCost());
    money->Pay(
        cost,
        [self] {
            LevelManager* table = self.get();
            if (table == nullptr) return;
            if (LevelUIManager* u = table->LvlUIManager.get()) u->UpdateUndoCost(false);
            table->UndoNewest();
        },
        [] {
            if (Shop* shop = Shop::Instance) shop->ShowMoneyPopUp();
        });
}
