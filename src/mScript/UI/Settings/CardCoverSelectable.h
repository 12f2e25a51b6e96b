#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "mScript/UI/Settings/ISelectable.h"

class PlayerStatusData;

// One card back of the chooser: its theme's thumbnail on a background that takes the tint while it
// is the chosen one, and a select button on the others.
class CardCoverSelectable : public engine::Component, public ISelectable {
  public:
    engine::Ref<PlayerStatusData> _playerStatusDataRef;
    engine::Ref<engine::Image> BGImg;
    int index = 0;
    engine::Ref<engine::Button> SelectButton;
    engine::Ref<engine::Image> Thumbnail;
    engine::Color Tint{1.0f, 0.86f, 0.45f, 1.0f};
    engine::Event<> OnSelect;

    PlayerStatusData* PlayerStatusDataRef();

    void Select() override;
    void Deselect() override;
    void SetThumbnail(const std::string& sprite);

  private:
    engine::Routine MarkChosen();
};
