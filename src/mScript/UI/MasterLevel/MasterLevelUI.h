#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The master levels window, kept across scenes once made. For now: the map button the tutorial
// lights, and a window that closes at once; the window comes with its own issue.
class MasterLevelUI : public engine::Component {
  public:
    static MasterLevelUI* Instance;

    // The finished normal level that unlocks the window.
    static constexpr int kNewStartingLevel = 70;
    int NewStartingLevel = kNewStartingLevel;
    engine::Ref<engine::Transform> MasterLevelUIButton;

    void OpenMasterLevelWindowWithAction(std::function<void()> onClose);
    void OpenMasterLevelWindow(bool fromLevel);
    int opened() const { return _opened; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int _opened = 0;
};
