/*
 * Supplies the level display's card-case event to EventTransition, or null without a display.
 */
#include "mScript/Tutorial/Transitions/CardCaseClicked.h"

#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"

engine::Event<>* CardCaseClicked::Source() const {
    LevelUIManager* display = Display();
    return display != nullptr ? &display->OnCardCaseClicked : nullptr;
}
