/*
 * Turns keyframe tracks into changes on an object tree, and builds clips from code or JSON.
 * FromJson feeds the same AddCurve, AddSprites and AddEvent that code calls, so both routes
 * lengthen the clip and order its events alike. Sample evaluates the tracks at one time, gathers
 * the results in one Pose per object and then has Apply write each Pose out. A value with no track
 * stays unset in the Pose, and Apply leaves that part of the object as it was. Sample holds no
 * playhead and fires no events; its caller passes a time that is already wrapped.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Everything the tracks say about one object, applied in one go so the axes of a vector stay together.
struct Pose {
    Transform* target = nullptr;
    // Indexed x, y, z (r, g, b for color). An empty slot means that no track drives that axis.
    std::array<std::optional<float>, 3> position, euler, scale, color;
    std::array<std::optional<float>, 2> anchored;
    std::optional<float> alpha;
    std::optional<bool> active;
    // Points into the clip's own keys, so a Pose must not outlive the Sample call that filled it.
    const std::string* sprite = nullptr;
};

// Stepped lookup over keys sorted by time: the last key at or before `time` wins, and a time
// before the first key gives the first sprite. With keys 0 "bg" and 0.25 "back", 0.2 gives "bg"
// and 0.25 gives "back". Null when there are no keys.
const std::string* SpriteAt(const std::vector<SpriteKey>& keys, float time) {
    const std::string* current = keys.empty() ? nullptr : &keys.front().sprite;
    for (const SpriteKey& k : keys) {
        if (k.time > time) break;
        current = &k.sprite;
    }
    return current;
}

// Starts from the object's present vector, so a track on x alone keeps y and z.
Vector3 Merge(Vector3 v, const std::array<std::optional<float>, 3>& a) {
    if (a[0]) v.x = *a[0];
    if (a[1]) v.y = *a[1];
    if (a[2]) v.z = *a[2];
    return v;
}

bool Any(const auto& a) {
    return std::any_of(a.begin(), a.end(), [](const auto& o) { return o.has_value(); });
}

// Writes a vector only when a track drives at least one of its axes, so anything else that moves
// the object keeps control of the rest.
void Apply(const Pose& p) {
    Transform* t = p.target;
    if (Any(p.position)) t->SetLocalPosition(Merge(t->localPosition(), p.position));
    if (Any(p.euler)) t->SetLocalEulerAngles(Merge(t->localEulerAngles(), p.euler));
    if (Any(p.scale)) t->SetLocalScale(Merge(t->localScale(), p.scale));
    if (Any(p.anchored)) {
        // On a plain Transform the anchored values are dropped without a warning.
        if (auto* rt = dynamic_cast<RectTransform*>(t)) {
            Vector2 a = rt->anchoredPosition();
            if (p.anchored[0]) a.x = *p.anchored[0];
            if (p.anchored[1]) a.y = *p.anchored[1];
            rt->SetAnchoredPosition(a);
        }
    }
    GameObject* go = t->gameObject();
    if (p.alpha || Any(p.color)) {
        auto tint = [&](Color c) {
            if (p.color[0]) c.r = *p.color[0];
            if (p.color[1]) c.g = *p.color[1];
            if (p.color[2]) c.b = *p.color[2];
            return c;
        };
        auto* group = go->GetComponent<CanvasGroup>();
        if (group && p.alpha) group->SetAlpha(*p.alpha);
        // Alpha goes to the group or to the colour, not to both; otherwise a faded object would be
        // dimmed twice.
        const bool alphaToColor = p.alpha && !group;
        if (auto* g = go->GetComponent<Graphic>()) {
            Color c = tint(g->color());
            if (alphaToColor) c.a = *p.alpha;
            g->SetColor(c);
        } else if (auto* s = go->GetComponent<SpriteRenderer>()) {
            Color c = tint(s->color());
            if (alphaToColor) c.a = *p.alpha;
            s->SetColor(c);
        }
    }
    if (p.sprite) {
        if (auto* s = go->GetComponent<SpriteRenderer>()) {
            s->SetSprite(*p.sprite);
        } else if (auto* img = go->GetComponent<Image>()) {
            img->SetSprite(*p.sprite);
        }
    }
    // Comes last, so the object already has its new pose when it is switched on.
    if (p.active) go->SetActive(*p.active);
}

// Names are matched exactly and in lower case. An empty name counts as "once"; an unknown one
// gives nullopt, which makes FromJson reject the clip.
std::optional<WrapMode> WrapFromName(const std::string& s) {
    if (s == "once" || s.empty()) return WrapMode::Once;
    if (s == "loop") return WrapMode::Loop;
    if (s == "pingpong") return WrapMode::PingPong;
    if (s == "clampforever") return WrapMode::ClampForever;
    return std::nullopt;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap)
    : _name(std::move(name)), _length(length), _wrap(wrap) {}

// Only ever lengthens: tracks can be added in any order and the longest one decides.
void AnimationClip::Grow(float time) {
    _length = std::max(_length, time);
}

// Expects keys in ascending time. For keys (0, 0.5) and (0.5, 1) the slope is 0.5 / 0.5 = 1,
// stored as the first key's out tangent and the second key's in tangent. The outer tangents of the
// first and last key stay 0.
void AnimationClip::AddCurve(const std::string& path, AnimProperty property,
                             const std::vector<std::pair<float, float>>& keys) {
    std::vector<Keyframe> frames;
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k{keys[i].first, keys[i].second, 0.0f, 0.0f};
        // Slopes of the neighbouring segments make the Hermite curve exactly linear.
        if (i > 0 && keys[i].first > keys[i - 1].first)
            k.inTangent = (keys[i].second - keys[i - 1].second) / (keys[i].first - keys[i - 1].first);
        // Two keys at the same time would divide by zero here, so their tangents between each
        // other stay 0.
        if (i + 1 < keys.size() && keys[i + 1].first > keys[i].first)
            k.outTangent = (keys[i + 1].second - keys[i].second) / (keys[i + 1].first - keys[i].first);
        frames.push_back(k);
    }
    AddCurve(path, property, AnimationCurve(std::move(frames)));
}

void AnimationClip::AddCurve(const std::string& path, AnimProperty property, AnimationCurve curve) {
    // Must read the keys before the curve is moved into the track below. The last key is taken as
    // the latest.
    if (!curve.keys().empty()) Grow(curve.keys().back().time);
    AnimationTrack t;
    t.path = path;
    t.property = property;
    t.curve = std::move(curve);
    _tracks.push_back(std::move(t));
}

void AnimationClip::AddSprites(const std::string& path, std::vector<SpriteKey> keys) {
    // SpriteAt stops at the first later key and so needs this order. Being stable, the sort lets
    // the key given last win among those with equal times.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
    if (!keys.empty()) Grow(keys.back().time);
    AnimationTrack t;
    t.path = path;
    t.property = AnimProperty::Sprite;
    t.sprites = std::move(keys);
    _tracks.push_back(std::move(t));
}

void AnimationClip::AddEvent(ClipEvent e) {
    // Inserts after events with the same time, so these keep the order in which they were added.
    // Events do not lengthen the clip.
    auto at = std::upper_bound(_events.begin(), _events.end(), e.time,
                               [](float t, const ClipEvent& x) { return t < x.time; });
    _events.insert(at, std::move(e));
}

void AnimationClip::Sample(GameObject* root, float time) const {
    if (!root) return;
    std::vector<Pose> poses;
    for (const AnimationTrack& track : _tracks) {
        Transform* target = track.path.empty() ? root->transform() : root->transform()->Find(track.path);
        if (!target) continue;
        // Matches by object and not by path, so different paths that lead to one object share a
        // Pose. If two tracks drive the same value, the later track wins.
        auto it = std::find_if(poses.begin(), poses.end(), [&](const Pose& p) { return p.target == target; });
        if (it == poses.end()) {
            poses.push_back(Pose{});
            // The push may have moved the vector's storage, so the iterator is taken afresh.
            it = poses.end() - 1;
            it->target = target;
        }
        Pose& p = *it;
        if (track.property == AnimProperty::Sprite) {
            p.sprite = SpriteAt(track.sprites, time);
            continue;
        }
        const float v = track.curve.Evaluate(time);
        switch (track.property) {
            case AnimProperty::PositionX:
            case AnimProperty::PositionY:
            case AnimProperty::PositionZ:
                // The offset from the X entry is the array index (PositionY gives 1), which relies
                // on X, Y and Z standing next to each other in AnimProperty. The cases below do
                // the same.
                p.position[int(track.property) - int(AnimProperty::PositionX)] = v;
                break;
            case AnimProperty::EulerX:
            case AnimProperty::EulerY:
            case AnimProperty::EulerZ:
                p.euler[int(track.property) - int(AnimProperty::EulerX)] = v;
                break;
            case AnimProperty::ScaleX:
            case AnimProperty::ScaleY:
            case AnimProperty::ScaleZ:
                p.scale[int(track.property) - int(AnimProperty::ScaleX)] = v;
                break;
            case AnimProperty::AnchoredX:
            case AnimProperty::AnchoredY:
                p.anchored[int(track.property) - int(AnimProperty::AnchoredX)] = v;
                break;
            case AnimProperty::ColorR:
            case AnimProperty::ColorG:
            case AnimProperty::ColorB:
                p.color[int(track.property) - int(AnimProperty::ColorR)] = v;
                break;
            case AnimProperty::Alpha:
                p.alpha = v;
                break;
            case AnimProperty::Active:
                // A linear curve from 0 to 1 over one second therefore switches the object on just
                // after 0.5.
                p.active = v > 0.5f;
                break;
            case AnimProperty::Sprite:
                break;
        }
    }
    // Writing starts only after every track has found its object, so a change made here cannot
    // affect those lookups.
    for (const Pose& p : poses)
        Apply(p);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const std::string& jsonText) {
    // With exceptions turned off, malformed text yields a discarded value, which is checked below.
    const nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    // Read ahead of the checks so that each warning can carry the name when there is one.
    const std::string name =
        j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    auto fail = [&](const std::string& why) {
        Log::Warning("Animation clip \"" + name + "\" could not be read: " + why);
        return std::shared_ptr<AnimationClip>();
    };
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (name.empty()) return fail("no name");
    const auto wrap = WrapFromName(j.value("wrap", std::string("once")));
    if (!wrap) return fail("unknown wrap mode");
    auto clip = std::make_shared<AnimationClip>(name, 0.0f, *wrap);
    try {
        for (const auto& t : j.value("tracks", nlohmann::json::array())) {
            const std::string path = t.value("path", std::string());
            const auto property = AnimationTrack::PropertyFromName(t.value("property", std::string()));
            if (!property) return fail("unknown property " + t.value("property", std::string()));
            // A missing "keys" throws and ends in the catch below, which drops the half-built
            // clip.
            const auto& keys = t.at("keys");
            if (*property == AnimProperty::Sprite) {
                std::vector<SpriteKey> sprites;
                for (const auto& k : keys)
                    sprites.push_back({k.at(0).get<float>(), k.at(1).get<std::string>()});
                clip->AddSprites(path, std::move(sprites));
            } else if (!keys.empty() && keys.front().is_object()) {
                // The first key decides the form for the whole track; a pair further on throws and
                // the clip is rejected.
                std::vector<Keyframe> frames;
                for (const auto& k : keys)
                    frames.push_back({k.at("time").get<float>(), k.at("value").get<float>(),
                                      k.value("inTangent", 0.0f), k.value("outTangent", 0.0f)});
                clip->AddCurve(path, *property, AnimationCurve(std::move(frames)));
            } else {
                // An empty key list also lands here and adds a track without keys.
                std::vector<std::pair<float, float>> pairs;
                for (const auto& k : keys)
                    pairs.emplace_back(k.at(0).get<float>(), k.at(1).get<float>());
                clip->AddCurve(path, *property, pairs);
            }
        }
        for (const auto& e : j.value("events", nlohmann::json::array()))
            clip->AddEvent({e.at("time").get<float>(), e.at("function").get<std::string>(),
                            e.value("string", std::string()), e.value("float", 0.0f)});
        // Has to follow the tracks, as they set the minimum: a last key at 0.5 with "length" 0.3
        // stays 0.5, while "length" 1 holds the final pose up to 1.
        if (j.contains("length")) clip->SetLength(std::max(clip->length(), j["length"].get<float>()));
    } catch (const nlohmann::json::exception& ex) {
        return fail(ex.what());
    }
    return clip;
}

}  // namespace engine
