#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/Tutorial/TutorialData.h"

class LevelManager;
class LevelUIManager;

// The scripted tutorial of a tutorial level, added to the table's object by the table: a list of
// states, each running its actions on entry and left when its transitions say so.
class DTutorialManager : public engine::Component {
  public:
    ::TutorialData TutorialData;
    // None: idle, resting in a final state, or finished.
    std::shared_ptr<TutorialState> CurrentState;
    engine::Ref<LevelManager> LevelManagerRef;
    int CurrentStateIndex = 0;
    // Set when the level ends without a win: nothing more runs.
    bool stop = false;

    // Reads the script TutorialData.name names (unless states are already given) and follows the
    // table's quit.
    void Init(LevelManager* levelManager);
    // Starts the script waitSec seconds from now, once the waste has a top card.
    void StartTutorial(float waitSec);
    void Stop() { stop = true; }
    // The Skip button: ends the tutorial and gives the player the normal screen.
    void QuitTuorial();
    void OnQuit();
    // The table has been told the tutorial is over.
    bool Ended() const { return _ended; }

  protected:
    void Update() override;

  private:
    engine::Routine StartCo(float waitSec);
    void EnterState();
    void InitCurrentState();
    void ExecuteCurrentState();
    void ResetAllTransition();
    void TransitNextState();
    // The table's EndTutorial fires the chosen boosters: once per level, however the tutorial ends.
    void EndTutorialOnce();
    LevelUIManager* Display() const;

    bool _ended = false;
    bool _usable = false;
    engine::RoutineHandle _start;
};
