#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/UI/Settings/CardCoverSelectable.h"

class PlayerStatusData;

// The card-back chooser: one cover per card theme of the resource manager, in theme order, the
// chosen one marked. Choosing stores the theme in the player record; the next level deals in it.
class CardCoverManager : public engine::Component {
  public:
    engine::Ref<PlayerStatusData> _playerStatusDataRef;
    engine::Ref<DUtility::DResourceManager> _resourceManager;
    std::vector<engine::Ref<CardCoverSelectable>> CardCovers;

    void UpdateLook();

  protected:
    void Start() override;
};
