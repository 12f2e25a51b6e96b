#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Gives its label the font and the material of the language's set when the label is first shown.
class LocalizeFont : public engine::Component {
  public:
    int materialIndex = 0;
    engine::Ref<engine::Text> text;

  protected:
    void Awake() override;
    void Start() override;
};
