/*
 * Gathers the finished, uncollected new-user tasks of all three days, adds up their rewards by
 * kind and pays them in one go. Init builds the totals and a list of task pointers and fills the
 * coin row and the cards; Confirm uses both to mark the tasks collected and pay. The pointers lead
 * into the manager's saved vectors, so those must not be resized between the two calls.
 */
#include "Task/DailyAllReward.h"

#include "Task/DailyTaskManager.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/CheckListManager.h"
#include "mScript/UI/RewardCard.h"

void DailyAllReward::Init() {
    _totals.clear();
    _tasks.clear();
    coinCount = 0;
    DailyTaskManager* tasks = DailyTaskManager::Instance;
    if (tasks == nullptr) return;
    int day = 0;
    for (std::vector<ActiveDailyTaskData>* list :
         {&tasks->DataNeedToSave.fisrtDayTasks, &tasks->DataNeedToSave.secondDayTasks,
          &tasks->DataNeedToSave.thirdDayTasks}) {
        ++day;
        int taken = 0;
        for (ActiveDailyTaskData& task : *list) {
            // A collected task is no longer Active and is skipped. Reaching the target exactly,
            // such as 10 of 10, counts as finished.
            if (!task.Active || task.CurrentNumber < task.TargetToMeet) continue;
            ++taken;
            _tasks.push_back(&task);
            for (const SingleItem& entry : task.Rewards) {
                // The linear search keeps the kinds in order of first appearance, which decides
                // their cards. Two tasks giving 100 and 50 coins end as one Coin entry of 150.
                auto it = _totals.begin();
                while (it != _totals.end() && it->first != entry.ItemType)
                    ++it;
                if (it == _totals.end())
                    _totals.emplace_back(entry.ItemType, entry.Count);
                else
                    it->second += entry.Count;
            }
        }
        engine::Log::Info("New-user tasks of day " + std::to_string(day) +
                          " paid together: " + std::to_string(taken));
    }
    engine::GameObject* coinRow =
        coinText && coinText->transform()->parent() ? coinText->transform()->parent()->gameObject() : nullptr;
    if (coinRow != nullptr) coinRow->SetActive(false);
    std::size_t card = 0;
    bool items = false;
    for (const auto& [kind, total] : _totals) {
        if (kind == ItemType::Coin) {
            coinCount = total;
            if (coinText) coinText->SetText("x" + PlayerMoneyManager::FormatN0(static_cast<float>(total)));
            if (coinRow != nullptr) coinRow->SetActive(true);
            continue;
        }
        items = true;
        // Kinds past the last card are still paid.
        if (card < rewardCards.size() && rewardCards[card]) {
            rewardCards[card]->SetItem(SingleItem(kind, total));
            rewardCards[card]->gameObject()->SetActive(true);
        }
        // Advances even when no card could be filled. Confirm steps its own counter the same way,
        // so both match a kind to the same card.
        ++card;
    }
    for (; card < rewardCards.size(); ++card)
        if (rewardCards[card]) rewardCards[card]->gameObject()->SetActive(false);
    // With coins alone the row moves to local height 0 and keeps its x.
    if (!items && coinRow != nullptr) {
        const engine::Vector3 at = coinRow->transform()->localPosition();
        coinRow->transform()->SetLocalPosition(engine::Vector3(at.x, 0.0f, 0.0f));
    }
    if (CollectButton) CollectButton->SetInteractable(true);
}

void DailyAllReward::Confirm() {
    // A second press finds both lists empty and pays nothing.
    if (_tasks.empty() && _totals.empty()) return;
    if (CollectButton) CollectButton->SetInteractable(false);
    // Clearing Active is what marks a task collected, so a later Init leaves it out.
    for (ActiveDailyTaskData* task : _tasks)
        task->Active = false;
    _tasks.clear();
    if (coinCount > 0) DailyTaskManager::PayCoinsFrom(coinText ? coinText->transform() : nullptr, coinCount);
    InventoryManager* inventory = InventoryManager::Instance;
    std::size_t card = 0;
    for (const auto& [kind, total] : _totals) {
        if (kind == ItemType::Coin) continue;
        // The icon starts from its card, or from the panel itself when the kind has no card.
        engine::Transform* from =
            card < rewardCards.size() && rewardCards[card] ? rewardCards[card]->transform() : transform();
        ++card;
        if (JumpItemIconToBag::instance != nullptr)
            JumpItemIconToBag::instance->JumpIcon(kind, total, from, nullptr, false);
        if (inventory != nullptr) inventory->ChangeItem(kind, total);
    }
    _totals.clear();
    coinCount = 0;
    if (CheckListManager::Instance != nullptr) CheckListManager::Instance->HideDailyAllReward();
}

VI_TEMPLATE_COMPONENT(DailyAllReward, f.Field("rewardCards", &DailyAllReward::rewardCards);
                      f.Ref("coinText", &DailyAllReward::coinText);
                      f.Ref("CollectButton", &DailyAllReward::CollectButton);
                      f.Method("Confirm", &DailyAllReward::Confirm););
