#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class BounceCard;

// The win celebration behind the end panel: a stream of pooled cards bouncing from one screen edge
// to the other, one every half second, alternating sides.
class BounceCardManager : public engine::Component {
  public:
    static BounceCardManager* instance;

    std::string bounceCardBrown = "BounceCardBrown";
    std::string bounceCardBlue = "BounceCardBlue";
    int DefaultCardNum = 10;
    // 0..3 on the left, from 4 on the right.
    std::vector<engine::Ref<engine::Transform>> Dots;
    std::vector<engine::Ref<BounceCard>> bounceCards;
    std::vector<engine::Ref<BounceCard>> jumpingCards;
    bool Jumping = false;
    engine::Ref<engine::Transform> EndPositionLeft, EndPositionRight;
    int BasicCount = 0;
    std::string cardTheme;
    // Cards made so far (the pools only grow).
    int made = 0;
    bool _poolsMade = false;

    void JumpCard();
    void StopJumpCard();
    BounceCard* GetCard();
    void ReceiveCard(BounceCard* card);
    void EnsurePools();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    BounceCard* Make();
    engine::Routine Launch();
    engine::RoutineHandle _launch;
};
