#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/anim/AnimationClip.h"

namespace engine {

// Clips by name: those registered in code, else <assets>/animations/<name>.json read once.
class AnimationClips {
  public:
    // Null (warned about once per name) when nothing provides the clip.
    static std::shared_ptr<AnimationClip> Get(const std::string& name);
    static void Register(std::shared_ptr<AnimationClip> clip);
    static void Reset();

  private:
    struct State {
        std::unordered_map<std::string, std::shared_ptr<AnimationClip>> byName;
        std::unordered_set<std::string> missing;
    };
    static State& state();
};

}  // namespace engine
