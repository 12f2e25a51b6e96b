#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine
class myCoinBlast;

// The floating label of one stock card's payout at a win, with the coin (or pearl) burst that flies
// to the counter. Inactive at rest; free again once its burst has finished.
class EndgameHandCounter : public engine::Component {
  public:
    engine::Ref<engine::Text> BottomText;
    engine::Ref<engine::Text> TopText;
    engine::Ref<engine::Transform> myCoinBlastsEndPos;

    void SetLook(int cost, int count, engine::Vector3 pos);
    // sp0: the pearl icon; m: the pearl burst's look; t: where the pearls fly.
    void SetPearl(const std::string& sp0, const std::string& m, engine::Transform* t);

  private:
    engine::Routine Burst();
    myCoinBlast* Blast() const;
};
