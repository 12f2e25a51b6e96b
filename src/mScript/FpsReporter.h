#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Gui.h"

// Test display: frames counted per second of game time, with the vertical-sync setting.
class FpsReporter : public engine::Component {
  public:
    float fps = 0.0f;
    engine::Rect fpsPosition{10.0f, 10.0f, 400.0f, 40.0f};
    engine::GuiStyle fpsTxtStyle;
    float frameCount = 0.0f;
    float previous = 0.0f;

    std::string LabelText() const;
    void OnGUI();

  protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override { OnGUI(); }
};
