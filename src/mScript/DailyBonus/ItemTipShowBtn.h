#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ItemTipShow;

// A reward on the sign-in page that explains itself when tapped.
class ItemTipShowBtn : public engine::Component {
  public:
    engine::Ref<::ItemTipShow> ItemTipShow;
    std::string text;

    void OnClick();

  protected:
    void Awake() override;
};
