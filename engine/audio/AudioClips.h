#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by sound name, read once from <assets>/sounds/<name>.wav.
class AudioClips {
  public:
    // Null (warned about once per name) when nothing provides the sound.
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    // Same, without the warning.
    static std::shared_ptr<AudioClip> Find(const std::string& name);
    // Adds or replaces a clip under its name (clips from bundles).
    static void Add(std::shared_ptr<AudioClip> clip);
    static void Reset();

  private:
    struct State {
        std::unordered_map<std::string, std::shared_ptr<AudioClip>> byName;
        std::unordered_set<std::string> missing;
        std::unordered_set<std::string> warned;
    };
    static State& state();
};

}  // namespace engine
