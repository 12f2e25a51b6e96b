#include "mScript/Tutorial/Transitions/TotemCompleteOne.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelManager.h"

void TotemCompleteOne::Init(LevelManager* levelManager) {
    TutorialTransition::Init(levelManager);
    LevelManager* table = Table();
    TotemButton* source = table ? table->totemButton.get() : nullptr;
    if (source == nullptr) return;
    std::weak_ptr<TutorialTransition> self = weak_from_this();
    _listener = source->completeOne.Add(table, [self] {
        if (auto me = std::static_pointer_cast<TotemCompleteOne>(self.lock())) me->Click();
    });
}

bool TotemCompleteOne::Check() {
    if (!_clicked) return false;
    Unsubscribe();
    return true;
}

void TotemCompleteOne::Reset() {
    _clicked = false;
}

void TotemCompleteOne::Unsubscribe() {
    LevelManager* table = Table();
    TotemButton* source = table ? table->totemButton.get() : nullptr;
    if (source != nullptr && _listener != 0) source->completeOne.Remove(_listener);
    _listener = 0;
}
