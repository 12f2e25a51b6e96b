/*
 * Polls the table until it reports a win or a loss, then builds that branch's steps from their
 * names and runs them one after another. Run creates the whole branch up front through Make, which
 * gives the steps the table and panel references they use, so both should be found by then. When a
 * step ends, its callback clears _running and calls Next, which starts the following one. A graph
 * plays a single branch in its life, because _started is not cleared again.
 */
#include "mScript/Blackboard/EndLevelGraph.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/Blackboard/ActionTask.h"
#include "mScript/Blackboard/CountHandCardAction.h"
#include "mScript/Blackboard/GoodGameAction.h"
#include "mScript/Blackboard/PlayBlastAnimation.h"
#include "mScript/Blackboard/PlayLoseAnimation.h"
#include "mScript/Blackboard/ShowButtonAction.h"
#include "mScript/Blackboard/ShowPanelAction.h"
#include "mScript/Blackboard/ShowScoreAction.h"
#include "mScript/Blackboard/ShowStarAction.h"
#include "mScript/Blackboard/ShowStarScoreAction.h"
#include "mScript/GamePlay/GamePlayUI/EndGamePanel.h"
#include "mScript/GamePlay/GamePlayUI/TableLink.h"

EndLevelGraph::~EndLevelGraph() = default;

void EndLevelGraph::Start() {
    if (!levelManager) levelManager = TableLink::Find();
    if (!endGamePanel) {
        EndGamePanel* panel = TableLink::Panel(levelManager.get());
        if (!panel) panel = engine::GameObject::FindObjectOfType<EndGamePanel>();
        endGamePanel = engine::Ref<EndGamePanel>(panel);
    }
}

void EndLevelGraph::Update() {
    if (_started) return;
    // The table may not have been there at Start, so the search repeats until it is found.
    if (!levelManager) levelManager = TableLink::Find();
    if (TableLink::GameWon(levelManager.get())) {
        Run(true);
    } else if (TableLink::GameLost(levelManager.get())) {
        Run(false);
    }
}

// References are copied into the step here, so changing the graph's own ones afterwards does not
// reach steps already made. An unknown name yields null, and Run leaves that step out.
std::unique_ptr<ActionTask> EndLevelGraph::Make(const std::string& name, bool won) {
    if (name == "CountHandCardAction") {
        auto t = std::make_unique<CountHandCardAction>();
        t->levelManager = levelManager;
        return t;
    }
    if (name == "GoodGameAction") {
        auto t = std::make_unique<GoodGameAction>();
        t->EndGamePanel = endGamePanel;
        t->LevelManager = levelManager;
        return t;
    }
    if (name == "PlayLoseAnimation") {
        auto t = std::make_unique<PlayLoseAnimation>();
        t->LevelManager = levelManager;
        return t;
    }
    if (name == "ShowPanelAction") {
        auto t = std::make_unique<ShowPanelAction>();
        t->LevelManger = levelManager;
        return t;
    }
    if (name == "PlayBlastAnimation") {
        auto t = std::make_unique<PlayBlastAnimation>();
        t->EndGamePanel = endGamePanel;
        return t;
    }
    if (name == "ShowStarAction") {
        auto t = std::make_unique<ShowStarAction>();
        t->levelManager = levelManager;
        return t;
    }
    if (name == "ShowScoreAction") {
        auto t = std::make_unique<ShowScoreAction>();
        t->EndGamePanel = endGamePanel;
        t->LevelManager = levelManager;
        return t;
    }
    if (name == "ShowStarScoreAction") {
        auto t = std::make_unique<ShowStarScoreAction>();
        t->EndGamePanel = endGamePanel;
        t->levelManager = levelManager;
        return t;
    }
    if (name == "ShowButtonAction") {
        auto t = std::make_unique<ShowButtonAction>();
        t->EndGamepanel = endGamePanel;
        t->LevelManager = levelManager;
        // The won branch offers Next; the lost one only for a level finished before.
        t->WonGame = won;
        return t;
    }
    engine::Log::Warning("Unknown end-of-level step " + name);
    return nullptr;
}

void EndLevelGraph::Run(bool won) {
    if (_started) return;
    _started = true;
    for (const std::string& name : won ? WonSteps : LostSteps) {
        if (auto step = Make(name, won)) {
            step->SetOnEnd([this](bool) {
                _running = false;
                Next();
            });
            // Both lists grow together, so an index means the same step in each even after a name
            // was skipped.
            _steps.push_back(std::move(step));
            _names.push_back(name);
        }
    }
    Next();
}

// A step that ends inside its own Execute hands over here without recursing.
void EndLevelGraph::Next() {
    if (_advancing) return;
    _advancing = true;
    // If step 0 ends inside Execute, its callback clears _running, the nested Next returns at the
    // guard, and this loop starts step 1. If step 1 has to wait, _running stays true and the loop
    // stops with _next at 2.
    while (!_running && _next < _steps.size()) {
        // Must come before Execute, as a step that ends at once clears the flag during that call.
        _running = true;
        _steps[_next++]->Execute(this);
    }
    _advancing = false;
}

std::string EndLevelGraph::CurrentStep() const {
    // _next already points past the running step, hence the minus one.
    return _running && _next > 0 ? _names[_next - 1] : std::string();
}

VI_TEMPLATE_COMPONENT(EndLevelGraph, f.Field("endGamePanel", &EndLevelGraph::endGamePanel);
                      f.Field("WonSteps", &EndLevelGraph::WonSteps);
                      f.Field("LostSteps", &EndLevelGraph::LostSteps));
