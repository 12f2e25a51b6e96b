#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ActionTask;
class EndGamePanel;
class LevelManager;

// The level scene's graph of end-of-level steps: once the table marks the level won or lost it
// runs that branch's steps in order, each when the one before has ended.
class EndLevelGraph : public engine::Component {
  public:
    engine::Ref<LevelManager> levelManager;
    engine::Ref<EndGamePanel> endGamePanel;
    // Step class names, in order. The star-and-coin step may be the combined one or the pair
    // ShowStarAction, ShowScoreAction.
    std::vector<std::string> WonSteps{"CountHandCardAction", "GoodGameAction",      "ShowPanelAction",
                                      "PlayBlastAnimation",  "ShowStarScoreAction", "ShowButtonAction"};
    std::vector<std::string> LostSteps{"PlayLoseAnimation", "ShowPanelAction", "ShowStarScoreAction",
                                       "ShowButtonAction"};

    // Runs a branch now (the graph does it itself when the table marks the end).
    void Run(bool won);
    bool started() const { return _started; }
    bool finished() const { return _started && _next >= _steps.size() && !_running; }
    // The step running now, or the empty string.
    std::string CurrentStep() const;

    ~EndLevelGraph() override;

  protected:
    void Start() override;
    void Update() override;

  private:
    std::unique_ptr<ActionTask> Make(const std::string& name, bool won);
    void Next();

    std::vector<std::unique_ptr<ActionTask>> _steps;
    std::vector<std::string> _names;
    std::size_t _next = 0;
    bool _started = false;
    bool _running = false;
    bool _advancing = false;
};
