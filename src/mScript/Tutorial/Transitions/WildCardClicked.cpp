/*
 * Hands out the address of the display's wild-card tap event, or null without a display.
 */
#include "mScript/Tutorial/Transitions/WildCardClicked.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"

engine::Event<>* WildCardClicked::Source() const {
    LevelUIManager* display = Display();
    return display != nullptr ? &display->OnWildCardClicked : nullptr;
}
