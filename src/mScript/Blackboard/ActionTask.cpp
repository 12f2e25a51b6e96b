/*
 * Tracks a task's run; the flags are set before OnExecute, so a task may end inside it.
 */
#include "mScript/Blackboard/ActionTask.h"

void ActionTask::Execute(engine::Component* agent) {
    _agent = engine::Ref<engine::Component>(agent);
    _running = true;
    _finished = false;
    OnExecute();
}

void ActionTask::EndAction(bool success) {
    // Repeated or early calls are dropped, so _onEnd fires at most once per Execute.
    if (!_running) return;
    _running = false;
    _finished = true;
    if (_onEnd) _onEnd(success);
}
