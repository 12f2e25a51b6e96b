#pragma once

#include "engine/core/Component.h"

// The world overview over the island; its map and buttons come with their own issue.
class WorldManager : public engine::Component {
  public:
    static WorldManager* Instance;

    void Show();
    bool IsShown() const { return _shown; }
    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool _shown = false;
};
