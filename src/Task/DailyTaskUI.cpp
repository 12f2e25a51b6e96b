/*
 * Draws one daily-task card from a slot record and runs its animations. DailyTaskManager holds the
 * record and decides when the card is drawn, grown, swapped or dismissed; the card writes the
 * displayed number back into it. DrawTask paints everything at once, while GrowToNewAmount moves a
 * drawn card to its new count and, at the target, starts CollectIssue, which lists the slot in the
 * manager's tempList and calls for the confirmation window. SwapTask relies on its callback to
 * refill the record at mid-turn, then repaints from that same record.
 */
#include "Task/DailyTaskUI.h"

#include <cstdio>

#include "Task/DailyTaskManager.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "engine/util/Clock.h"
#include "mScript/Progression/PersistentData.h"

using engine::Vector3;

// Ranks count from 0, so 0 is Aces and 10 is Jacks. A number outside 0 to 12 gives an empty
// string.
std::string DailyTaskUI::TransferRanks(int num) {
    static const char* const kRanks[] = {"Aces",   "Twos",  "Threes", "Fours", "Fives",  "Sixes", "Sevens",
                                         "Eights", "Nines", "Tens",   "Jacks", "Queens", "Kings"};
    return num >= 0 && num < 13 ? kRanks[num] : "";
}

std::string DailyTaskUI::TransferSuit(int num) {
    static const char* const kSuits[] = {"Club", "Diamond", "Heart", "Spade"};
    return num >= 0 && num < 4 ? kSuits[num] : "";
}

// The pattern is localized first and filled afterwards, so the lookup key keeps its placeholders.
// ClearSpecificNumber with a target of 20 and ExtraData1 of 12 gives "Clear 20 Kings" in English.
// An unlisted type gives an empty name, and DrawTask then leaves the old text standing.
std::string DailyTaskUI::TaskNameOf(const ActiveDailyTaskData& data) {
    const char* term = nullptr;
    std::string word;
    switch (data.TaskEventType) {
        case DailyTaskEventType::ClearCard:
            term = "Clear {0} Cards";
            break;
        case DailyTaskEventType::PlayGame:
        case DailyTaskEventType::PlayGameInCurrentIsland:
            term = "Play {0} Games";
            break;
        case DailyTaskEventType::WinCoin:
            term = "Win {0} Coins";
            break;
        case DailyTaskEventType::ClearSpecificNumber:
            term = "Clear {0} {1}";
            word = TransferRanks(data.ExtraData1);
            break;
        case DailyTaskEventType::ClearSpecificSuit:
            term = "Clear {0} {1} Cards";
            word = TransferSuit(data.ExtraData1);
            break;
        case DailyTaskEventType::WinGameInCurrentIsland:
            term = "Win {0} Games";
            break;
        case DailyTaskEventType::CollectStar:
            term = "Collect {0} Stars";
            break;
        case DailyTaskEventType::UseWild:
            term = "Use {0} Wild Cards";
            break;
        case DailyTaskEventType::UseLightning:
            term = "Use {0} Lightning Cards";
            break;
        default:
            return {};
    }
    return engine::Text::Format(engine::Localization::Get(term), std::to_string(data.TargetToMeet), word);
}

// The cast comes before the division, so 3 of 4 gives 0.75 and not 0. A target of zero gives an
// empty bar. Nothing is capped here; callers cap the count first.
float DailyTaskUI::Fill(int progress, int target) {
    return target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 0.0f;
}

bool DailyTaskUI::IsShown() const {
    return gameObject()->activeSelf();
}

void DailyTaskUI::Show(bool show) {
    gameObject()->SetActive(show);
}

void DailyTaskUI::Reset() {
    if (FillerBar) FillerBar->SetFillAmount(0.0f);
}

void DailyTaskUI::ShowCheckMark(bool show) {
    if (gouAnimation) gouAnimation->gameObject()->SetActive(show);
}

void DailyTaskUI::SetLook(ActiveDailyTaskData& data) {
    if (!data.Active) return;
    DrawTask(data);
}

// Paints the whole card, whether or not the task is Active, and changes the record too: it caps
// the count, brings DisplayingNumber level with it and may recompute the reward.
void DailyTaskUI::DrawTask(ActiveDailyTaskData& data) {
    Reset();
    ShowCheckMark(false);
    if (Timer) Timer->SetActive(true);
    if (TaskName) {
        const std::string name = TaskNameOf(data);
        if (!name.empty()) TaskName->SetText(name);
    }
    // A count of 12 against a target of 10 becomes 10, so the text and the bar do not run past the
    // target.
    if (data.CurrentNumber > data.TargetToMeet) data.CurrentNumber = data.TargetToMeet;
    data.DisplayingNumber = data.CurrentNumber;
    if (CurrentText) CurrentText->SetText(std::to_string(data.DisplayingNumber));
    if (TargetText) TargetText->SetText(std::to_string(data.TargetToMeet));
    if (FillerBar) FillerBar->SetFillAmount(Fill(data.DisplayingNumber, data.TargetToMeet));

    // Exactly one reward is drawn as coins with an amount. Any other number, none included, is
    // drawn as a box without one.
    if (data.Rewards.size() == 1) {
        SingleItem& entry = data.Rewards[0];
        if (RewardImage) RewardImage->SetSprite(CoinSprite);
        if (RewardAmountText) RewardAmountText->gameObject()->SetActive(true);
        // A reward tied to level cost is worked out anew at each draw and stored in the record.
        // With multipleCost 3 and a highest cost of 200, Count becomes 600, and a multiplier of 2
        // shows "x1200". Without progress data the stored Count stands.
        if (entry.multipleCost != 0)
            if (PersistentData* progress = Singleton<PersistentData>::Instance())
                entry.Count = entry.multipleCost * progress->MaxLevelCost();
        if (RewardAmountText) RewardAmountText->SetText("x" + std::to_string(entry.Count * data.multiplier));
    } else {
        if (RewardImage) RewardImage->SetSprite(BoxSprite);
        if (RewardAmountText) RewardAmountText->gameObject()->SetActive(false);
    }

    SetTimer(data.TargetTime - engine::Clock::Now());
    const bool finished = data.CurrentNumber >= data.TargetToMeet;
    if (Timer) Timer->SetActive(!finished);
    if (GoButton) GoButton->gameObject()->SetActive(!finished);
    // A card whose reward is being paid offers no second collection.
    const DailyTaskManager* tasks = DailyTaskManager::Instance;
    const bool paying = tasks != nullptr && tasks->IsBeingCollected(type);
    if (CollectButton) CollectButton->gameObject()->SetActive(finished && !paying);
    Show(true);
}

// Returns whether time remains, even for a card without a timer text. Exactly zero still counts as
// running and shows "0:00:00"; 2 hours, 5 minutes and 9 seconds show "2:05:09".
bool DailyTaskUI::SetTimer(engine::TimeSpan timeSpan) {
    const bool running = timeSpan.Ticks() >= 0;
    if (!TimerText) return running;
    if (!running) {
        TimerText->SetText(engine::Localization::Get("Time's Up"));
        return false;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds());
    TimerText->SetText(buf);
    return true;
}

// Animates the bar and the number side by side over GrowTime. Completion hangs on the bar's tween,
// so CollectIssue starts only on a card that has a FillerBar.
void DailyTaskUI::GrowToNewAmount(ActiveDailyTaskData& taskData) {
    bool finished = false;
    if (taskData.CurrentNumber >= taskData.TargetToMeet) {
        taskData.CurrentNumber = taskData.TargetToMeet;
        finished = true;
    }
    ActiveDailyTaskData* task = &taskData;  // a slot record of the manager, which outlives the card
    if (FillerBar) {
        engine::UITween::Fill(FillerBar.get(), Fill(taskData.CurrentNumber, taskData.TargetToMeet), GrowTime)
            .OnComplete(this, [this, finished] {
                if (!finished) return;
                if (Timer) Timer->SetActive(false);
                if (GoButton) GoButton->gameObject()->SetActive(false);
                // Collection starts by itself here, so the button must not offer it a second time.
                if (CollectButton) CollectButton->gameObject()->SetActive(false);
                StartRoutine(CollectIssue());
            });
    }
    // The tween starts from the number on display, for example 3, and counts to the new one, say
    // 7. Each step is written to the record, which is what GrowTo compares next time.
    engine::Tween::To<int>([task] { return task->DisplayingNumber; },
                           [this, task](int v) {
                               task->DisplayingNumber = v;
                               if (CurrentText) CurrentText->SetText(std::to_string(v));
                           },
                           taskData.CurrentNumber, GrowTime)
        .SetTarget(this);
}

engine::Routine DailyTaskUI::CollectIssue() {
    if (DailyTaskManager* tasks = DailyTaskManager::Instance) {
        // The slot is listed before the wait below, so cards that finish within the same second
        // are already on the list when the confirmation window is called for.
        if (!tasks->tempList) tasks->tempList.emplace();
        tasks->tempList->push_back(type);
    }
    if (invisiualMask) invisiualMask->SetActive(true);
    if (guang) guang->SetActive(true);
    ShowCheckMark(true);
    if (gouAnimation) gouAnimation->Play();
    if (engine::GameObject* first = engine::GameObject::Find("FirstPartOfAnimation")) {
        if (engine::Transform* confetti = first->transform()->Find("ConfettiShowerRainbow")) {
            engine::ParticleSystem* particles = confetti->GetComponent<engine::ParticleSystem>();
            // The confetti is found by name in the scene and shared by the cards; a second card
            // finishing does not restart a shower in progress.
            if (particles != nullptr && !particles->isPlaying()) {
                confetti->gameObject()->SetActive(true);
                particles->Play();
            }
        }
    }
    co_await engine::Wait::Seconds(1.0f);
    // The manager is looked up again because it may have gone during the wait.
    if (DailyTaskManager* tasks = DailyTaskManager::Instance) tasks->ShowConfirmationWindow();
    co_await engine::Wait::Seconds(0.2f);
    if (invisiualMask) invisiualMask->SetActive(false);
}

// The tween is built once and kept for reuse: auto-kill is off, and it waits paused until Restart.
// Without a timer text nothing shakes, but the wait still takes ShakeTime.
engine::Routine DailyTaskUI::Shake() {
    if (!ShadkeTween && TimerText)
        ShadkeTween = engine::Tween::ShakeRotation(TimerText->transform(), ShakeTime,
                                                   Vector3(0.0f, 0.0f, 30.0f), 10, 90.0f, true)
                          .SetAutoKill(false)
                          .Pause();
    if (ShadkeTween) ShadkeTween.Restart();
    co_await engine::Wait::Seconds(ShakeTime);
}

// The card turns edge-on, where its face can't be seen, runs the callback there and turns back.
// The two halves take one second, plus ShakeTime when shaking.
engine::Routine DailyTaskUI::SwapTask(ActiveDailyTaskData* newTaskData, std::function<void()> AfterRotation,
                                      bool shake) {
    if (shake) {
        engine::RoutineHandle shaking = StartRoutine(Shake());
        co_await shaking;
    }
    engine::Tween edgeOn = engine::Tween::LocalRotate(transform(), Vector3(0.0f, 90.0f, 0.0f), 0.5f);
    co_await edgeOn.UntilDone();
    if (AfterRotation) AfterRotation();
    engine::Tween back = engine::Tween::LocalRotate(transform(), Vector3::zero(), 0.5f);
    co_await back.UntilDone();
    if (guang) guang->SetActive(false);
    // Read only now, after the callback has had its chance to put a new task into the record.
    if (newTaskData != nullptr) SetLook(*newTaskData);
}

engine::Routine DailyTaskUI::DimissTask(std::function<void()> OnCompleteAction, bool shake) {
    if (shake) {
        engine::RoutineHandle shaking = StartRoutine(Shake());
        co_await shaking;
    }
    engine::Tween edgeOn = engine::Tween::LocalRotate(transform(), Vector3(0.0f, 90.0f, 0.0f), 0.5f);
    co_await edgeOn.UntilDone();
    ShowCheckMark(false);
    if (OnCompleteAction) OnCompleteAction();
    // The card is left facing front; otherwise it would still be edge-on, and so invisible, when
    // next shown.
    transform()->SetLocalEulerAngles(Vector3::zero());
    // Last: hiding the card ends this routine.
    Show(false);
}

// The quoted keys must match those in the template data. The slot read from "taskType" is what
// DrawTask checks for a running payment and what CollectIssue puts on the list, so each card needs
// its own.
VI_TEMPLATE_COMPONENT(
    DailyTaskUI, f.Ref("RewardImage", &DailyTaskUI::RewardImage); f.Ref("FillerBar", &DailyTaskUI::FillerBar);
    f.Ref("TargetText", &DailyTaskUI::TargetText); f.Ref("CurrentText", &DailyTaskUI::CurrentText);
    f.Ref("RewardAmountText", &DailyTaskUI::RewardAmountText); f.Ref("TimerText", &DailyTaskUI::TimerText);
    f.Ref("TaskName", &DailyTaskUI::TaskName); f.Ref("GoButton", &DailyTaskUI::GoButton);
    f.Ref("CollectButton", &DailyTaskUI::CollectButton); f.Field("CoinSprite", &DailyTaskUI::CoinSprite);
    f.Field("BoxSprite", &DailyTaskUI::BoxSprite); f.Field("GrowTime", &DailyTaskUI::GrowTime); f.Field(
        "ShakeTime",
        &DailyTaskUI::ShakeTime);  // "type" names a component in the data, so the slot goes by another key.
    f.Field("taskType", &DailyTaskUI::type); f.Ref("invisiualMask", &DailyTaskUI::invisiualMask);
    f.Ref("gouAnimation", &DailyTaskUI::gouAnimation); f.Ref("Timer", &DailyTaskUI::Timer);
    f.Ref("guang", &DailyTaskUI::guang););
