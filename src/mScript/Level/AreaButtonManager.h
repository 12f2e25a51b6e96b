#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/Level/AreaButton.h"

class PersistentData;

// The island's level buttons, index = level index within the area.
class AreaButtonManager : public engine::Component {
  public:
    engine::Ref<PersistentData> _persistentDataCache;
    std::vector<engine::Ref<AreaButton>> buttons;

    // Shows every button's lock and stars from the progress record.
    void Refresh();

  protected:
    void Start() override { Refresh(); }
};
