/*
 * Remembers that an event was raised: Init subscribes, the listener sets a flag, Check reports it
 * and unsubscribes, and Reset clears it.
 */
#include "mScript/Tutorial/Transitions/EventTransition.h"

#include <memory>

#include "mScript/Level/LevelManager.h"

void EventTransition::Init(LevelManager* levelManager) {
    TutorialTransition::Init(levelManager);
    engine::Event<>* source = Source();
    if (source == nullptr) return;
    // Held weakly, so the subscription neither keeps the transition alive nor calls one already
    // gone.
    std::weak_ptr<TutorialTransition> self = weak_from_this();
    _listener = source->Add(Table(), [self] {
        if (auto me = std::static_pointer_cast<EventTransition>(self.lock())) me->Click();
    });
}

bool EventTransition::Check() {
    if (!_clicked) return false;
    Unsubscribe();
    return true;
}

void EventTransition::Reset() {
    _clicked = false;
}

void EventTransition::Unsubscribe() {
    engine::Event<>* source = Source();
    if (source != nullptr && _listener != 0) source->Remove(_listener);
    _listener = 0;
}
