/*
 * Hands out the address of the display's tap event, or null without a display.
 */
#include "mScript/Tutorial/Transitions/ScreenClicked.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"

engine::Event<>* ScreenClicked::Source() const {
    LevelUIManager* display = Display();
    return display != nullptr ? &display->OnScreenClicked : nullptr;
}
