#include "mScript/Tutorial/Transitions/ScreenClicked.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelManager.h"

void ScreenClicked::Init(LevelManager* levelManager) {
    TutorialTransition::Init(levelManager);
    LevelManager* table = Table();
    LevelUIManager* source = Display();
    if (source == nullptr) return;
    std::weak_ptr<TutorialTransition> self = weak_from_this();
    _listener = source->OnScreenClicked.Add(table, [self] {
        if (auto me = std::static_pointer_cast<ScreenClicked>(self.lock())) me->ScreenClick();
    });
}

bool ScreenClicked::Check() {
    if (!_clicked) return false;
    Unsubscribe();
    return true;
}

void ScreenClicked::Reset() {
    _clicked = false;
}

void ScreenClicked::Unsubscribe() {
    LevelUIManager* source = Display();
    if (source != nullptr && _listener != 0) source->OnScreenClicked.Remove(_listener);
    _listener = 0;
}
