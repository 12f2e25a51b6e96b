#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

// The three star marks of one master level slot.
class StarImages : public engine::Component {
  public:
    engine::Ref<engine::Image> Star1;
    engine::Ref<engine::Image> Star2;
    engine::Ref<engine::Image> Star3;

    void OpenAllStars();
    void CloseAllStars();
    // Mark index + 1 on (0, 1, 2); other values change nothing.
    void SetStars(int index);
    int shownCount() const;
};
