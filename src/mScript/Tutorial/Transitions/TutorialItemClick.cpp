#include "mScript/Tutorial/Transitions/TutorialItemClick.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelManager.h"

void TutorialItemClick::Init(LevelManager* levelManager) {
    TutorialTransition::Init(levelManager);
    LevelManager* table = Table();
    LevelUIManager* source = Display();
    if (source == nullptr) return;
    std::weak_ptr<TutorialTransition> self = weak_from_this();
    _listener = source->OnTutorialItemClicked.Add(table, [self] {
        if (auto me = std::static_pointer_cast<TutorialItemClick>(self.lock())) me->ItemClicked();
    });
}

bool TutorialItemClick::Check() {
    if (!_clicked) return false;
    Unsubscribe();
    return true;
}

void TutorialItemClick::Reset() {
    _clicked = false;
}

void TutorialItemClick::Unsubscribe() {
    LevelUIManager* source = Display();
    if (source != nullptr && _listener != 0) source->OnTutorialItemClicked.Remove(_listener);
    _listener = 0;
}
