#include "mScript/Tutorial/Transitions/CardCaseClicked.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelManager.h"

void CardCaseClicked::Init(LevelManager* levelManager) {
    TutorialTransition::Init(levelManager);
    LevelManager* table = Table();
    LevelUIManager* source = Display();
    if (source == nullptr) return;
    std::weak_ptr<TutorialTransition> self = weak_from_this();
    _listener = source->OnCardCaseClicked.Add(table, [self] {
        if (auto me = std::static_pointer_cast<CardCaseClicked>(self.lock())) me->Click();
    });
}

bool CardCaseClicked::Check() {
    if (!_clicked) return false;
    Unsubscribe();
    return true;
}

void CardCaseClicked::Reset() {
    _clicked = false;
}

void CardCaseClicked::Unsubscribe() {
    LevelUIManager* source = Display();
    if (source != nullptr && _listener != 0) source->OnCardCaseClicked.Remove(_listener);
    _listener = 0;
}
