#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Image.h"
#include "mScript/PlayerData/ItemType.h"

// The icons of won boosters flying in arcs from a reward window into the map's bag button; the
// bag group opens for the flight and closes after the last icon. It only shows: the items were
// added by the caller. Kept across scenes, on its own overlay canvas.
class JumpItemIconToBag : public engine::Component {
  public:
    static JumpItemIconToBag* instance;

    // The flying icon's template (kept inactive).
    engine::Ref<engine::Image> IconContainer;
    engine::Ref<engine::Transform> DefaultBagPosition;
    int JumpCount = 0;
    bool setBag = false;

    static constexpr float kFlightTime = 1.0f;
    static constexpr float kSpacing = 0.2f;
    static constexpr float kQueueWait = 0.3f;

    // Count icons of type from start to end (null: the bag). With needToChange, start is a screen
    // position. Returns at once.
    void JumpIcon(ItemType type, int Count, engine::Transform* start, engine::Transform* end,
                  bool needToChange);

    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine Flight(ItemType type, int count, engine::Ref<engine::Transform> start,
                           engine::Ref<engine::Transform> end, bool needToChange, std::string sprite);
    engine::Routine CloseBag();
    // Where a transform is on this object's canvas.
    engine::Vector3 OnCanvas(engine::Transform* t, bool screenPoint) const;
    void Landed(engine::Ref<engine::GameObject> icon);
};
