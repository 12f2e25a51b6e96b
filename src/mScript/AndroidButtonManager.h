#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"

// The back key (Escape) and the quit window it opens.
class AndroidButtonManager : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> QuitGameElement;
    engine::Ref<engine::UIPanel> DarkScreen;

    // The quit window's confirm button: off to the background, the game goes on.
    void QuitToHome();
    // The quit window's cancel button.
    void CloseWindow();

  protected:
    void Start() override;
    void Update() override;
};
