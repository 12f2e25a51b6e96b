#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/Tutorial/TutorialData.h"

class LevelManager;
class LevelUIManager;

// The scripted tutorial of a tutorial level, added to the table's object by the table.
class DTutorialManager : public engine::Component {
  public:
    ::TutorialData TutorialData;
    engine::Ref<LevelManager> LevelManagerRef;
    int CurrentStateIndex = 0;
    bool stop = false;

    void Init(LevelManager* levelManager);
    // Starts the script waitSec seconds from now, once the waste has a top card.
    void StartTutorial(float waitSec);
    void Stop() { stop = true; }
    // The Skip button: ends the tutorial and gives the player the normal screen.
    void QuitTuorial();
    void OnQuit();

  private:
    engine::Routine StartCo(float waitSec);
    LevelUIManager* Display() const;
};
