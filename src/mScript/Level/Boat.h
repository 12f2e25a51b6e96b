#pragma once

#include "engine/core/Component.h"

// The island's boat; a cancelled trip puts it back.
class Boat : public engine::Component {
  public:
    static Boat* Instance;

    void Restore();
    int RestoreCount() const { return _restored; }
    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int _restored = 0;
};
