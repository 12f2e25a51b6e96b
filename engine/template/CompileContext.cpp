/*
 * Tracks the place in a template being compiled, so that errors can name file, node and field, and
 * records the assets looked up on the way. Field objects push and pop parts of the field path as
 * they come and go. Each Find call notes its result, and AssetUse::Current repeats that lookup to
 * tell whether the answer still holds.
 */
#include "engine/template/CompileContext.h"

#include "engine/anim/AnimationClips.h"
#include "engine/audio/AudioClips.h"
#include "engine/render/Sprites.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"

namespace engine {

CompileContext::CompileContext(std::string file, std::vector<TemplateError>& errors)
    : _file(std::move(file)), _errors(errors) {}

std::string CompileContext::field() const {
    std::string out;
    for (const std::string& part : _fields) {
        // An index joins without a dot: "items", "[2]", "name" give items[2].name. front() needs a
        // part that is not empty.
        if (!out.empty() && part.front() != '[') out += '.';
        out += part;
    }
    return out;
}

TemplateError CompileContext::Where() const {
    return TemplateError{_file, _node, field(), {}};
}

void CompileContext::Error(std::string message) {
    TemplateError e = Where();
    e.message = std::move(message);
    _errors.push_back(std::move(e));
}

CompileContext::Field::Field(CompileContext& cc, std::string part) : _cc(cc) {
    _cc._fields.push_back(std::move(part));
}

// Pops whatever is last, so Field objects must end in the reverse order of their making, as nested
// locals do.
CompileContext::Field::~Field() {
    _cc._fields.pop_back();
}

const Sprite* CompileContext::FindSprite(const std::string& ref) {
    const Sprite* found = Sprites::Resolve(ref);
    // Misses are recorded too, as null, so Current turns false once the sprite is provided.
    _uses.push_back({AssetUse::Kind::Sprite, ref, found});
    if (found == nullptr) Error("no sprite \"" + ref + "\" is provided");
    return found;
}

std::shared_ptr<AudioClip> CompileContext::FindSound(const std::string& name) {
    auto clip = AudioClips::Find(name);
    _uses.push_back({AssetUse::Kind::Sound, name, clip.get()});
    if (!clip) Error("no sound \"" + name + "\" is provided");
    return clip;
}

std::shared_ptr<AnimationClip> CompileContext::FindAnimationClip(const std::string& name) {
    auto clip = AnimationClips::Get(name);
    _uses.push_back({AssetUse::Kind::AnimationClip, name, clip.get()});
    if (!clip) Error("no animation clip \"" + name + "\" is provided");
    return clip;
}

// Compares addresses only; an asset changed in place still counts as current.
bool CompileContext::AssetUse::Current() const {
    switch (kind) {
        case Kind::Sprite:
            return Sprites::Resolve(name) == found;
        case Kind::Sound:
            return AudioClips::Find(name).get() == found;
        case Kind::AnimationClip:
            return AnimationClips::Get(name).get() == found;
    }
    return false;
}

}  // namespace engine
