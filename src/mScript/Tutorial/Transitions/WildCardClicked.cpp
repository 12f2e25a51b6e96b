#include "mScript/Tutorial/Transitions/WildCardClicked.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelManager.h"

void WildCardClicked::Init(LevelManager* levelManager) {
    TutorialTransition::Init(levelManager);
    LevelManager* table = Table();
    LevelUIManager* source = Display();
    if (source == nullptr) return;
    std::weak_ptr<TutorialTransition> self = weak_from_this();
    _listener = source->OnWildCardClicked.Add(table, [self] {
        if (auto me = std::static_pointer_cast<WildCardClicked>(self.lock())) me->Click();
    });
}

bool WildCardClicked::Check() {
    if (!_clicked) return false;
    Unsubscribe();
    return true;
}

void WildCardClicked::Reset() {
    _clicked = false;
}

void WildCardClicked::Unsubscribe() {
    LevelUIManager* source = Display();
    if (source != nullptr && _listener != 0) source->OnWildCardClicked.Remove(_listener);
    _listener = 0;
}
