#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "mScript/PlayerData/ItemType.h"

class BackpackButton;

// The item bag behind the map's bag button: a window of the player's boosters with their counts,
// made from "UIE - Backpack" on the first opening and kept; a press on a booster buys more.
class Backpack : public engine::Component {
  public:
    static Backpack* Instance;
    static constexpr const char* kTemplate = "UIE - Backpack";

    engine::Ref<engine::UIPanel> backpackPanel;
    engine::Ref<engine::UIPanel> darkScreen;
    std::vector<engine::Ref<BackpackButton>> backPackButtons;

    void OpenBackpack();
    // Opens the bag of the running game, if there is one.
    static void Open();
    void RefreshIndividualTab(ItemType type);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine MakeWindow();
    void RefreshAll();
    void ShowWindow();

    engine::Ref<engine::GameObject> _window;
    bool _making = false;
};
