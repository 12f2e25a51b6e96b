#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// A timeline of tweens and callbacks played as one tween. The tweens added to it belong to it:
// they play, loop and die with it and cannot be controlled on their own. Build it before it starts.
class Sequence : public TweenHandle<Sequence> {
  public:
    Sequence() = default;
    static Sequence Create();

    // At the end of what is there.
    Sequence& Append(const Tween& tween);
    // At the start time of the tween appended or inserted last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback fn) { return AppendCallback(nullptr, std::move(fn)); }
    Sequence& AppendCallback(const Object* owner, Callback fn);
    Sequence& InsertCallback(float time, Callback fn) { return InsertCallback(time, nullptr, std::move(fn)); }
    Sequence& InsertCallback(float time, const Object* owner, Callback fn);

  private:
    friend class Tween;
    Sequence(std::uint32_t index, std::uint32_t generation) : TweenHandle<Sequence>(index, generation) {}
};

}  // namespace engine
