#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

// The star box on the map's button bar. For now: stars land in it at once and its window closes
// at once; the box and its windows come with the recurring rewards.
class StarBoxManager : public engine::Component {
  public:
    static StarBoxManager* Instance;

    int NeedStarNum = 20;
    bool isHide = true;
    // The box's background, lit by the star-box tutorial.
    engine::Ref<engine::Transform> FullBg;
    // Its two windows; a window opened over the map lifts them above itself.
    engine::Ref<engine::Canvas> StarBoxWindow;
    engine::Ref<engine::Canvas> TipsWindow;

    void SetBg();
    void HideButton() { _buttonShown = false; }
    bool buttonShown() const { return _buttonShown; }
    // The new stars fly from a map position into the box.
    void StarFlyFrom(engine::Vector3 position);
    void OpenStarBoxWindowWithAction(std::function<void()> onClose);
    int windowsOpened() const { return _opened; }

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int _opened = 0;
    bool _buttonShown = true;
};
