#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Gui.h"

// Test display: the frame rate in real time, measured every f_UpdateInterval seconds.
class ShowFPS : public engine::Component {
  public:
    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0.0f;
    int i_Frames = 0;
    float f_Fps = 0.0f;
    engine::GuiStyle style;
    engine::Rect rect;

    // The label of the GUI pass.
    std::string LabelText() const;
    void OnGUI();

  protected:
    void Start() override;
    void Update() override;
    // The GUI pass comes after every Update.
    void LateUpdate() override { OnGUI(); }
};
