#pragma once

#include "mScript/PlayerData/ItemType.h"
#include "mScript/Tutorial/TutorialAction.h"

// Gives items; on level 5 it also marks that the two wild cards were given.
class AddItemAction : public TutorialAction {
  public:
    ::ItemType ItemType = ::ItemType::None;
    int amount = 1;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
