/*
 * Caches clips by name and loads them from the assets folder on first request. Get looks in the
 * cache, then among the names known to fail, and only then on disk, so a name costs at most one
 * file read until Register or Reset changes its entry.
 */
#include "engine/anim/AnimationClips.h"

#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace engine {

namespace {
const StaticReset::Registrar kReset{[] { AnimationClips::Reset(); }};
}

// A local static exists from its first use, so static initialisers elsewhere may register clips.
AnimationClips::State& AnimationClips::state() {
    static State s;
    return s;
}

std::shared_ptr<AnimationClip> AnimationClips::Get(const std::string& name) {
    State& s = state();
    if (auto it = s.byName.find(name); it != s.byName.end()) return it->second;
    if (s.missing.count(name)) return nullptr;
    std::string text;
    // The name may come from data: never let it reach outside the folder.
    if (Files::IsPlainFileName(name) &&
        Files::ReadAllText(Files::Combine(Files::Combine(Paths::assetsPath(), "animations"), name + ".json"),
                           text)) {
        if (auto clip = AnimationClip::FromJson(text)) {
            s.byName[name] = clip;
            return clip;
        }
    } else {
        Log::Warning("Animation clip \"" + name + "\" not found");
    }
    // Reached for unreadable JSON too, so a broken file is neither parsed nor warned about again.
    s.missing.insert(name);
    return nullptr;
}

void AnimationClips::Register(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    State& s = state();
    // An earlier failed Get must not outlive the registration.
    s.missing.erase(clip->name());
    s.byName[clip->name()] = std::move(clip);
}

void AnimationClips::Reset() {
    state() = State{};
}

}  // namespace engine
