/*
 * Hands out the address of the display's booster tap event, or null without a display.
 */
#include "mScript/Tutorial/Transitions/TutorialItemClick.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"

engine::Event<>* TutorialItemClick::Source() const {
    LevelUIManager* display = Display();
    return display != nullptr ? &display->OnTutorialItemClicked : nullptr;
}
