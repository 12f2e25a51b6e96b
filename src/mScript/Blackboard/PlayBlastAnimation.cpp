/*
 * Subscribes to the finish event before starting the blast, so even an immediate finish ends the
 * action.
 */
#include "mScript/Blackboard/PlayBlastAnimation.h"

#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"

void PlayBlastAnimation::OnExecute() {
    ::EndGamePanel* panel = EndGamePanel.get();
    if (!panel) {
        EndAction();
        return;
    }
    panel->OnBlastAnimationFinish.Add(agent(), [this] { EndAction(); });
    panel->PlayBlastAnimation();
}
