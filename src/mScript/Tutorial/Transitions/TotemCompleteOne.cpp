/*
 * Walks from the level table to its totem button and hands out the address of that button's event,
 * or null if either is absent.
 */
#include "mScript/Tutorial/Transitions/TotemCompleteOne.h"

#include "mScript/GamePlay/GamePlayUI/TotemButton.h"
#include "mScript/Level/LevelManager.h"

engine::Event<>* TotemCompleteOne::Source() const {
    LevelManager* table = Table();
    TotemButton* totems = table != nullptr ? table->totemButton.get() : nullptr;
    return totems != nullptr ? &totems->completeOne : nullptr;
}
