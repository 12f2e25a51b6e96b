#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}
class EndgameHandCounter;
class LevelManager;

// The totem row: slots filled by shooting waste cards of their suit; all filled pays a bonus.
class TotemButton : public engine::Component {
  public:
    engine::Ref<LevelManager> LevelManagerRef;
    std::vector<std::string> backgroudSprites;
    std::vector<std::string> completeSprites;
    std::vector<engine::Ref<engine::Image>> backgrouds;
    std::vector<engine::Ref<engine::Image>> completes;
    engine::Ref<EndgameHandCounter> endgameHandCounter;
    // Raised by the table each time a shot card reaches a slot.
    engine::Event<> completeOne;
    std::vector<int> cardSuits;
    std::vector<bool> isCompletes;

    void SetStyle(float x, float scale, int cardSuit0, int cardSuit1);
    void OnClick(int index);
    engine::Vector2 TotemPos(int index) const;
    void ShowComplete(int index);
    // The bonus when every slot is filled: true, and the callback a second later; else false.
    bool WinAni(std::function<void()> callback);
    // The refusal of a slot: a punch of its background, restarted rather than stacked.
    void Wiggle(int index);

  private:
    engine::Routine WinCallback(std::function<void()> callback);
    bool _laidOut = false;
};
