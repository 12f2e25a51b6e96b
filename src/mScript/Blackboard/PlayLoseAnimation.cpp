/*
 * Plays the table's end animation as a loss and ends the action from its callback.
 */
#include "mScript/Blackboard/PlayLoseAnimation.h"

#include "mScript/GamePlay/GamePlayUI/TableLink.h"

void PlayLoseAnimation::OnExecute() {
    TableLink::StartPlayEndAnimation(LevelManager.get(), agent(), false, [this] { EndAction(); });
}
