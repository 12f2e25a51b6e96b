/*
 * Draws one task row from a record and carries it on to the record's newest state. SetLook shows
 * the number last displayed, so it runs before GrowTo, which fills the bar up to the current
 * number and then makes the two equal. SwapOrHide serves a task whose time ran out: the manager
 * refills the same record in place and the row turns over to it, or squeezes away.
 */
#include "Task/DailyTaskUIInLevel.h"

#include "Task/DailyTaskManager.h"
#include "Task/DailyTaskUI.h"
#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

namespace {

std::string Progress(const ActiveDailyTaskData& data) {
    return engine::Text::Format("{0}/{1}", data.DisplayingNumber, data.TargetToMeet);
}

}  // namespace

std::string DailyTaskUIInLevel::TransferRanks(int num) {
    return DailyTaskUI::TransferRanks(num);
}

std::string DailyTaskUIInLevel::TransferSuit(int num) {
    return DailyTaskUI::TransferSuit(num);
}

void DailyTaskUIInLevel::SetLook(ActiveDailyTaskData& data) {
    if (taskText) {
        const std::string name = DailyTaskUI::TaskNameOf(data);
        if (!name.empty()) taskText->SetText(name);
    }
    if (progressText) progressText->SetText(Progress(data));
    if (progressIm) progressIm->SetFillAmount(DailyTaskUI::Fill(data.DisplayingNumber, data.TargetToMeet));
    gameObject()->SetActive(true);
}

void DailyTaskUIInLevel::GrowTo(ActiveDailyTaskData& data) {
    if (data.CurrentNumber > data.TargetToMeet) data.CurrentNumber = data.TargetToMeet;
    const bool finished = data.CurrentNumber == data.TargetToMeet;
    auto mark = [this] {
        if (progressText) progressText->gameObject()->SetActive(false);
        if (gou) gou->SetActive(true);
    };
    // The number displayed before picks the case: below the target the mark waits for the bar, at
    // the target it appears at once. With 3 displayed, 7 current and a target of 5, the current
    // number is capped to 5, the bar grows from 0.6 to 1 and the mark follows.
    if (data.DisplayingNumber < data.TargetToMeet) {
        if (progressIm) {
            engine::UITween::Fill(progressIm.get(), DailyTaskUI::Fill(data.CurrentNumber, data.TargetToMeet),
                                  0.5f)
                .SetDelay(0.5f)
                .OnComplete(this, [mark, finished] {
                    if (finished) mark();
                });
        }
    } else if (data.DisplayingNumber == data.TargetToMeet) {
        mark();
    }
    // Moved on before the tween ends, so the text shows the final figure at once and a later call
    // does not replay the growth.
    data.DisplayingNumber = data.CurrentNumber;
    if (progressText) progressText->SetText(Progress(data));
}

void DailyTaskUIInLevel::SwapOrHide(ActiveDailyTaskData& data) {
    if (progressText) progressText->SetText(engine::Localization::Get("Time's Up"));
    const GeneralDailyTaskType slot = data.GeneralTaskType;
    // Cleared first, so that finding it set after SetNewTask can only mean the slot got a new
    // task.
    data.Active = false;
    DailyTaskManager* tasks = DailyTaskManager::Instance;
    if (tasks != nullptr) tasks->SetNewTask(slot);
    if (data.Active) {
        ActiveDailyTaskData* next = &data;  // the manager's slot record outlives the row
        // The new look is drawn at zero width, where the change of text and bar is not seen.
        engine::Sequence::Create()
            .SetTarget(this)
            .AppendInterval(0.5f)
            .Append(engine::Tween::ScaleX(transform(), 0.0f, 0.5f))
            .AppendCallback(this, [this, next] { SetLook(*next); })
            .Append(engine::Tween::ScaleX(transform(), 1.0f, 0.5f));
        return;
    }
    DailyTaskManager::SetHasTask(slot, false);
    Hide();
}

void DailyTaskUIInLevel::Hide() {
    engine::Tween::ScaleX(transform(), 0.0f, 0.5f).SetDelay(0.5f);
}

VI_TEMPLATE_COMPONENT(DailyTaskUIInLevel, f.Ref("taskText", &DailyTaskUIInLevel::taskText);
                      f.Ref("progressText", &DailyTaskUIInLevel::progressText);
                      f.Ref("progressIm", &DailyTaskUIInLevel::progressIm);
                      f.Ref("gou", &DailyTaskUIInLevel::gou););
