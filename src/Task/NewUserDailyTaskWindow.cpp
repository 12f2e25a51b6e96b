/*
 * Runs the new-user task window with its three day tabs, its countdown and its reward window.
 * Start hooks it to the status recorder's tick and to the panel's events; opening picks a tab from
 * the days passed, and ShowPanel redraws that tab's cards. Payment takes two steps joined by
 * _collecting: Collect remembers the task and fills the reward cards, then Confirm pays it and
 * clears the pointer.
 */
#include "Task/NewUserDailyTaskWindow.h"

#include "Task/DailyTaskManager.h"
#include "Task/NewUserDailyTaskUI.h"
#include "Task/TaskNeighbours.h"
#include "engine/core/GameObject.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"
#include "mScript/UI/RewardCard.h"

int NewUserDailyTaskWindow::CurrentDayTab() {
    const double d = DailyTaskManager::NewUserDays();
    // 0.4 days give tab 0, 1.5 give tab 1 and 2.7 give tab 2, which also stays the answer after
    // the period. Exactly 1.0 still gives tab 0, in line with the strict comparison that opens the
    // cards.
    return d > 2.0 ? 2 : d > 1.0 ? 1 : 0;
}

void NewUserDailyTaskWindow::Start() {
    if (PlayerStatusData* status = PlayerStatusData::Instance) {
        status->Recorder.OnUpdateTicking.Add(this, &NewUserDailyTaskWindow::WriteTimer);
        _subscribed = true;
    }
    // Holds the addresses of this object's own lists, so they are valid only as long as the window
    // is.
    taskUIs = {&first, &second, &third};
    uiElement = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
    if (engine::UIPanel* panel = uiElement.get()) {
        panel->onShowStart.Add(this, &NewUserDailyTaskWindow::OnShowStart);
        panel->onShown.Add(this, &NewUserDailyTaskWindow::OnShown);
        // Made and shown in the same frame: the tab opens now.
        if (panel->IsVisible()) OnShowStart();
    }
    // Fills the countdown now instead of leaving it as authored until the first tick.
    WriteTimer(0);
}

void NewUserDailyTaskWindow::OnDestroy() {
    // The status data may be gone before this window at teardown, so its instance is looked up
    // again before the handler is removed.
    if (_subscribed && PlayerStatusData::Instance != nullptr)
        PlayerStatusData::Instance->Recorder.OnUpdateTicking.Remove(this,
                                                                    &NewUserDailyTaskWindow::WriteTimer);
}

// The tick's argument is not needed: the time left is worked out from the clock, so a call at any
// moment writes the right text.
void NewUserDailyTaskWindow::WriteTimer(int) {
    const PlayerStatusData* status = PlayerStatusData::Instance;
    if (!timerText || status == nullptr) return;
    timerText->SetText(DailyTaskManager::NewUserTimeLeft(status->FirstOpenAppTime, engine::Clock::Now()));
}

void NewUserDailyTaskWindow::OnShowStart() {
    const int index = CurrentDayTab();
    ShowPanel(index);
    if (engine::ScrollRect* scroll = scrollRects[static_cast<std::size_t>(index)].get()) {
        // Has to come after ShowPanel, which enables the same scroll. Scrolling stays off while
        // the window opens, and OnShown turns it back on.
        scroll->SetEnabled(false);
        if (engine::RectTransform* content = scroll->content()) content->SetAnchoredPosition({0.0f, 0.0f});
    }
    WriteTimer(0);
}

void NewUserDailyTaskWindow::OnShown() {
    // Only the tab picked at opening was disabled; one chosen later is enabled by ShowPanel
    // itself.
    if (engine::ScrollRect* scroll = scrollRects[static_cast<std::size_t>(CurrentDayTab())].get())
        scroll->SetEnabled(true);
}

void NewUserDailyTaskWindow::ShowPanel(int index) {
    // An index outside the three tabs changes nothing, which also guards the array accesses below.
    if (index < 0 || index > 2) return;
    RefreshSignAnimations();
    const std::vector<engine::Ref<NewUserDailyTaskUI>>* cards[] = {&first, &second, &third};
    for (const engine::Ref<NewUserDailyTaskUI>& card : *cards[index])
        if (card) card->SetLook();
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* panel = panels[static_cast<std::size_t>(i)].get())
            panel->SetActive(i == index);
    if (engine::ScrollRect* scroll = scrollRects[static_cast<std::size_t>(index)].get()) {
        scroll->SetEnabled(true);
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void NewUserDailyTaskWindow::RefreshSignAnimations() {
    const DailyTaskManager* tasks = DailyTaskManager::Instance;
    if (tasks == nullptr) return;
    const bool due[] = {tasks->HaveNewUserReward1(), tasks->HaveNewUserReward2(),
                        tasks->HaveNewUserReward3()};
    // A badge already jumping is left to run, so changing tabs does not restart it.
    for (int i = 0; i < 3; ++i) {
        SignAnimation* badge = signAnimations[static_cast<std::size_t>(i)].get();
        if (badge == nullptr) continue;
        badge->gameObject()->SetActive(due[i]);
        if (due[i] && !badge->SequenceStatus()) badge->StartJump();
        if (!due[i]) badge->StopJump();
    }
}

void NewUserDailyTaskWindow::Collect(ActiveDailyTaskData* data) {
    // One reward window at a time; the task stays unpaid (and finished) until its Confirm.
    if (data == nullptr || _collecting != nullptr) return;
    _collecting = data;
    // With 2 rewards and 3 cards, the third card is emptied and hidden, so nothing from an earlier
    // task shows. Rewards beyond the cards are not displayed here, but Confirm still pays them.
    for (std::size_t i = 0; i < rewardCards.size(); ++i) {
        RewardCard* card = rewardCards[i].get();
        if (card == nullptr) continue;
        if (i < data->Rewards.size()) {
            card->SetItem(data->Rewards[i]);
            card->gameObject()->SetActive(true);
        } else {
            card->Item = SingleItem();
            card->gameObject()->SetActive(false);
        }
    }
    if (CollectButton) CollectButton->SetInteractable(true);
    if (DarkScreenElement) DarkScreenElement->Show();
    if (rewardWindow) rewardWindow->Show();
}

void NewUserDailyTaskWindow::Confirm() {
    ActiveDailyTaskData* task = _collecting;
    // Together with clearing Active below, before anything is paid, this makes a second press
    // return without paying again.
    if (task == nullptr || !task->Active) return;
    if (CollectButton) CollectButton->SetInteractable(false);
    task->Active = false;
    // Every entry is paid; the cards show the first ones, and their icons fly.
    int coins = 0;
    engine::Transform* coinFrom = nullptr;
    InventoryManager* inventory = InventoryManager::Instance;
    for (std::size_t i = 0; i < task->Rewards.size(); ++i) {
        const SingleItem& entry = task->Rewards[i];
        // A reward without a card of its own starts its flight from the window itself.
        engine::Transform* card =
            i < rewardCards.size() && rewardCards[i] ? rewardCards[i]->transform() : transform();
        // Coin entries are added up and paid in one call: entries of 100 and 50 pay 150, flying
        // from the card of the first.
        if (entry.ItemType == ItemType::Coin) {
            coins += entry.Count;
            if (coinFrom == nullptr) coinFrom = card;
            continue;
        }
        if (JumpItemIconToBag::instance != nullptr)
            JumpItemIconToBag::instance->JumpIcon(entry.ItemType, entry.Count, card, nullptr, false);
        if (inventory != nullptr) inventory->ChangeItem(entry.ItemType, entry.Count);
    }
    if (coins > 0) DailyTaskManager::PayCoinsFrom(coinFrom, coins);
    // Releases the window for the next Collect, which refuses every task while this is set.
    _collecting = nullptr;
    RefreshSignAnimations();
    if (DailyTaskManager* tasks = DailyTaskManager::Instance) {
        // The button's badge stops only when no day has a reward left to collect.
        if (TaskNeighbours::NewUserButtonVisible() && !tasks->HaveNewUserReward())
            TaskNeighbours::StopNewUserBadge();
    }
    StartRoutine(HideRewardWindow());
}

engine::Routine NewUserDailyTaskWindow::HideRewardWindow() {
    // Confirm returns at once; this wait keeps the reward window up for a second while the icons
    // fly.
    co_await engine::Wait::Seconds(1.0f);
    if (rewardWindow) rewardWindow->Hide();
    if (DarkScreenElement) DarkScreenElement->Hide();
}

// The template's day methods count from 1, while ShowPanel and the arrays count from 0.
VI_TEMPLATE_COMPONENT(
    NewUserDailyTaskWindow, using W = NewUserDailyTaskWindow; f.Field("panels", &W::panels);
    f.Field("scrollRects", &W::scrollRects); f.Field("first", &W::first); f.Field("second", &W::second);
    f.Field("third", &W::third); f.Ref("timerText", &W::timerText); f.Field("rewardCards", &W::rewardCards);
    f.Ref("rewardWindow", &W::rewardWindow); f.Ref("DarkScreenElement", &W::DarkScreenElement);
    f.Ref("CollectButton", &W::CollectButton); f.Field("signAnimations", &W::signAnimations);
    f.Method("Confirm", &W::Confirm); f.Method("ShowDay1", [](W& w) { w.ShowPanel(0); });
    f.Method("ShowDay2", [](W& w) { w.ShowPanel(1); }); f.Method("ShowDay3", [](W& w) { w.ShowPanel(2); }););
