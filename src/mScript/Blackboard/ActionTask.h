#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One action of a behaviour graph: the graph calls Execute once when it reaches the task; the task
// starts its work and ends the action when the work is done, and the graph goes on.
class ActionTask {
  public:
    virtual ~ActionTask() = default;

    // `agent` hosts the task's routines, so they end with the graph.
    void Execute(engine::Component* agent);
    bool isRunning() const { return _running; }
    bool finished() const { return _finished; }
    // Raised once, when the action ends.
    void SetOnEnd(std::function<void(bool)> onEnd) { _onEnd = std::move(onEnd); }

  protected:
    virtual void OnExecute() = 0;
    void EndAction(bool success = true);
    engine::Component* agent() const { return _agent.get(); }

  private:
    engine::Ref<engine::Component> _agent;
    std::function<void(bool)> _onEnd;
    bool _running = false;
    bool _finished = false;
};
