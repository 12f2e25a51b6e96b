#pragma once

#include <memory>
#include <vector>

#include "engine/input/GestureRecognizer.h"

namespace engine {

// The recognisers in play; the input step feeds them before routing pointer events.
class GestureKit {
  public:
    static void Add(const std::shared_ptr<GestureRecognizer>& gesture);
    static void Remove(const std::shared_ptr<GestureRecognizer>& gesture);
    static bool Contains(const GestureRecognizer* gesture);
    static bool exists() { return true; }
    static void Feed(const PointerChange& change);
    static void Tick();
    static void Reset();
    static size_t count();

  private:
    static std::vector<std::shared_ptr<GestureRecognizer>>& All();
};

}  // namespace engine
