#pragma once

#include "mScript/PlayerData/ItemType.h"
#include "mScript/Tutorial/TutorialAction.h"

// Opens the give-boosters panel; the boosters themselves come from an item step.
class ShowGivePropsPanelAction : public TutorialAction {
  public:
    ItemType item = ItemType::WildCard;
    int count = 2;

    void Execute() override;
    void Read(const nlohmann::json& fields) override;
};
