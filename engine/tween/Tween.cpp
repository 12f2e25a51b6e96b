/*
 * Creates tweens by taking a slot from the TweenManager, describing in it what to change, how and
 * towards what, and returning a handle of index and generation. The transform factories share Make
 * and then add the settings of their own motion, while To fills its slot itself around a getter
 * and a setter. No value is moved here: the slot is just a description for the manager. The id
 * queries at the end pass straight through to the manager.
 */
#include "engine/tween/Tween.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

TweenManager& M() {
    return TweenManager::Instance();
}

// A tween of a transform property, aimed at `end`.
TweenKey Make(Transform* t, TweenProperty property, TweenMotion motion, const Vector3& end, float duration,
              std::uint8_t axisMask = 0x7) {
    // The index finds the slot and the generation goes into the handle, so both parts of the key
    // must reach the caller.
    const TweenKey key = M().Create(false);
    TweenSlot& s = M().Slot(key.index);
    s.property = property;
    s.motion = motion;
    s.dims = 3;
    // One bit per axis: 0x1 for x, 0x2 for y, 0x4 for z. The default 0x7 selects all three.
    s.axisMask = axisMask;
    // Written as a test for greater than zero so that a NaN duration becomes 0 along with the
    // negative ones.
    s.duration = duration > 0.0f ? duration : 0.0f;
    s.end[0] = end.x;
    s.end[1] = end.y;
    s.end[2] = end.z;
    s.hasTarget = true;
    s.target = Ref<Object>(t);
    return key;
}

// Fills one component of an end value. The axis must agree with the mask given to Make: axis 0
// with 0x1, 1 with 0x2, 2 with 0x4.
Vector3 OnAxis(int axis, float v) {
    Vector3 out;
    out[axis] = v;
    return out;
}

}  // namespace

// Copies the slot and generation, so the result controls the same sequence and not a duplicate.
// Being implicit, it also lets a sequence be passed to Append, Join or Insert of another one.
Tween::Tween(const Sequence& sequence) : TweenHandle<Tween>(sequence.slot(), sequence.generation()) {}

Tween& Tween::From(bool relative) {
    // Acts on the slot the handle already names, so the tween must have been made by a factory
    // first; the end value given there becomes the starting point.
    M().From({_index, _generation}, relative);
    return *this;
}

Tween Tween::Move(Transform* t, const Vector3& end, float duration) {
    const TweenKey k = Make(t, TweenProperty::Position, TweenMotion::Lerp, end, duration);
    return {k.index, k.generation};
}

// The single-axis factories store a full vector but mark one axis in the mask. MoveX to 5 puts 5
// in end[0] with mask 0x1, so the tween is marked as concerning x alone.
Tween Tween::MoveX(Transform* t, float end, float duration) {
    const TweenKey k = Make(t, TweenProperty::Position, TweenMotion::Lerp, OnAxis(0, end), duration, 0x1);
    return {k.index, k.generation};
}

Tween Tween::MoveY(Transform* t, float end, float duration) {
    const TweenKey k = Make(t, TweenProperty::Position, TweenMotion::Lerp, OnAxis(1, end), duration, 0x2);
    return {k.index, k.generation};
}

Tween Tween::MoveZ(Transform* t, float end, float duration) {
    const TweenKey k = Make(t, TweenProperty::Position, TweenMotion::Lerp, OnAxis(2, end), duration, 0x4);
    return {k.index, k.generation};
}

// The local variants differ from the world ones in the property alone; motion, end and mask are
// built the same way.
Tween Tween::LocalMove(Transform* t, const Vector3& end, float duration) {
    const TweenKey k = Make(t, TweenProperty::LocalPosition, TweenMotion::Lerp, end, duration);
    return {k.index, k.generation};
}

Tween Tween::LocalMoveX(Transform* t, float end, float duration) {
    const TweenKey k =
        Make(t, TweenProperty::LocalPosition, TweenMotion::Lerp, OnAxis(0, end), duration, 0x1);
    return {k.index, k.generation};
}

Tween Tween::LocalMoveY(Transform* t, float end, float duration) {
    const TweenKey k =
        Make(t, TweenProperty::LocalPosition, TweenMotion::Lerp, OnAxis(1, end), duration, 0x2);
    return {k.index, k.generation};
}

Tween Tween::LocalMoveZ(Transform* t, float end, float duration) {
    const TweenKey k =
        Make(t, TweenProperty::LocalPosition, TweenMotion::Lerp, OnAxis(2, end), duration, 0x4);
    return {k.index, k.generation};
}

Tween Tween::Rotate(Transform* t, const Vector3& end, float duration, RotateMode mode) {
    const TweenKey k = Make(t, TweenProperty::Rotation, TweenMotion::Rotate, end, duration);
    // Make has no rotate mode, so it is set on the slot afterwards. The end stays in Euler degrees
    // and is not turned into a quaternion here, which keeps turns beyond 360 degrees
    // distinguishable.
    M().Slot(k.index).rotateMode = mode;
    return {k.index, k.generation};
}

Tween Tween::LocalRotate(Transform* t, const Vector3& end, float duration, RotateMode mode) {
    const TweenKey k = Make(t, TweenProperty::LocalRotation, TweenMotion::Rotate, end, duration);
    M().Slot(k.index).rotateMode = mode;
    return {k.index, k.generation};
}

Tween Tween::Scale(Transform* t, const Vector3& end, float duration) {
    const TweenKey k = Make(t, TweenProperty::LocalScale, TweenMotion::Lerp, end, duration);
    return {k.index, k.generation};
}

Tween Tween::Scale(Transform* t, float end, float duration) {
    // Sets the same absolute scale on all axes: 2 becomes (2, 2, 2), whatever proportions the
    // object has now.
    return Scale(t, Vector3(end, end, end), duration);
}

Tween Tween::ScaleX(Transform* t, float end, float duration) {
    const TweenKey k = Make(t, TweenProperty::LocalScale, TweenMotion::Lerp, OnAxis(0, end), duration, 0x1);
    return {k.index, k.generation};
}

Tween Tween::ScaleY(Transform* t, float end, float duration) {
    const TweenKey k = Make(t, TweenProperty::LocalScale, TweenMotion::Lerp, OnAxis(1, end), duration, 0x2);
    return {k.index, k.generation};
}

Tween Tween::ScaleZ(Transform* t, float end, float duration) {
    const TweenKey k = Make(t, TweenProperty::LocalScale, TweenMotion::Lerp, OnAxis(2, end), duration, 0x4);
    return {k.index, k.generation};
}

Tween Tween::Jump(Transform* t, const Vector3& end, float power, int count, float duration) {
    const TweenKey k = Make(t, TweenProperty::Position, TweenMotion::Jump, end, duration);
    // Height and number of hops are kept beside the end point, which remains the plain landing
    // position.
    M().Slot(k.index).power = power;
    M().Slot(k.index).count = count;
    return {k.index, k.generation};
}

Tween Tween::LocalJump(Transform* t, const Vector3& end, float power, int count, float duration) {
    const TweenKey k = Make(t, TweenProperty::LocalPosition, TweenMotion::Jump, end, duration);
    M().Slot(k.index).power = power;
    M().Slot(k.index).count = count;
    return {k.index, k.generation};
}

namespace {

// For a punch, the slot's end holds the offset to swing by, not a destination. The wrap argument
// is there because Tween's constructor from an index is private: a free function cannot call it,
// but a lambda written inside a member function can.
Tween Punch(Transform* t, TweenProperty property, const Vector3& punch, float duration, int vibrato,
            float elasticity, Tween (*wrap)(TweenKey)) {
    const TweenKey k = Make(t, property, TweenMotion::Punch, punch, duration);
    TweenSlot& s = M().Slot(k.index);
    s.count = vibrato;
    // Keeps elasticity within 0 to 1, so 1.5 is stored as 1.
    s.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return wrap(k);
}

// For a shake, the slot's end holds the strength on each axis. Vibrato goes into count, the same
// field that holds the hops of a jump and the swings of a punch, so its meaning depends on the
// motion.
Tween Shake(Transform* t, TweenProperty property, float duration, const Vector3& strength, int vibrato,
            float randomness, bool fadeOut, Tween (*wrap)(TweenKey)) {
    const TweenKey k = Make(t, property, TweenMotion::Shake, strength, duration);
    TweenSlot& s = M().Slot(k.index);
    s.count = vibrato;
    // Randomness is an angle in degrees; 270 is stored as 180 and negative values as 0.
    s.randomness = std::clamp(randomness, 0.0f, 180.0f);
    s.fadeOut = fadeOut;
    return wrap(k);
}

}  // namespace

Tween Tween::PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato,
                           float elasticity) {
    // Works on the local position, so the swing is relative to the parent although the name does
    // not say so. The scale and rotation punches and both shakes use local properties too.
    return Punch(t, TweenProperty::LocalPosition, punch, duration, vibrato, elasticity,
                 [](TweenKey k) { return Tween(k.index, k.generation); });
}

Tween Tween::PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TweenProperty::LocalScale, punch, duration, vibrato, elasticity,
                 [](TweenKey k) { return Tween(k.index, k.generation); });
}

Tween Tween::PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato,
                           float elasticity) {
    return Punch(t, TweenProperty::LocalRotation, punch, duration, vibrato, elasticity,
                 [](TweenKey k) { return Tween(k.index, k.generation); });
}

Tween Tween::ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato,
                           float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::LocalPosition, duration, strength, vibrato, randomness, fadeOut,
                 [](TweenKey k) { return Tween(k.index, k.generation); });
}

Tween Tween::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    return ShakePosition(t, duration, Vector3(strength, strength, 0.0f), vibrato, randomness, fadeOut);
}

Tween Tween::ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato,
                           float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::LocalRotation, duration, strength, vibrato, randomness, fadeOut,
                 [](TweenKey k) { return Tween(k.index, k.generation); });
}

Tween Tween::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                           bool fadeOut) {
    return ShakeRotation(t, duration, Vector3(0.0f, 0.0f, strength), vibrato, randomness, fadeOut);
}

Tween Tween::Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type) {
    // Must be read before the waypoints are moved into the slot below, which leaves the argument
    // without its contents.
    const Vector3 last = waypoints.empty() ? Vector3::zero() : waypoints.back();
    const TweenKey k = Make(t, TweenProperty::Position, TweenMotion::Path, last, duration);
    TweenSlot& s = M().Slot(k.index);
    s.points = std::move(waypoints);
    s.pathType = type;
    // Without waypoints there is no path to follow, so the motion is switched off; the tween still
    // exists with its target and duration, and the handle is usable.
    if (s.points.empty()) s.motion = TweenMotion::None;
    return {k.index, k.generation};
}

Tween Tween::LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type) {
    Tween tween = Path(t, std::move(waypoints), duration, type);
    // Changing the property afterwards is enough because Path stores the waypoints as given and
    // converts nothing to world space.
    M().Slot(tween._index).property = TweenProperty::LocalPosition;
    return tween;
}

namespace {

// Converts a value to and from the float array the slots work with; dims is the number of floats
// used. The general template has no body, so an unsupported type fails to compile.
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<float> {
    static constexpr int dims = 1;
    static void Write(float v, float* out) { out[0] = v; }
    static float Read(const float* v) { return v[0]; }
};

template <>
struct ValueTraits<int> {
    static constexpr int dims = 1;
    // A float holds whole numbers exactly up to 16777216; beyond that neighbouring integers may
    // merge.
    static void Write(int v, float* out) { out[0] = static_cast<float>(v); }
    // The cast drops the fraction, so 2.9 reads as 2 and -2.9 as -2. To therefore sets the slot's
    // rounding flag for int.
    static int Read(const float* v) { return static_cast<int>(v[0]); }
};

template <>
struct ValueTraits<Vector2> {
    static constexpr int dims = 2;
    static void Write(Vector2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vector2 Read(const float* v) { return {v[0], v[1]}; }
};

template <>
struct ValueTraits<Vector3> {
    static constexpr int dims = 3;
    static void Write(Vector3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vector3 Read(const float* v) { return {v[0], v[1], v[2]}; }
};

// Alpha is the fourth component and is tweened together with the colour.
template <>
struct ValueTraits<Color> {
    static constexpr int dims = 4;
    static void Write(Color v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color Read(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};

}  // namespace

// type_identity_t keeps the getter and setter out of type deduction, so T comes from end alone and
// plain lambdas convert to std::function. The type of end therefore matters: 1.0f picks float,
// while 1 picks int.
template <class T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    const TweenKey k = M().Create(false);
    TweenSlot& s = M().Slot(k.index);
    s.property = TweenProperty::Custom;
    s.motion = TweenMotion::Lerp;
    // Taken when the tween is created, not when it starts playing.
    s.scene = SceneManager::activeSceneHandle();
    s.dims = ValueTraits<T>::dims;
    s.rounding = std::is_same_v<T, int>;
    s.duration = duration > 0.0f ? duration : 0.0f;
    ValueTraits<T>::Write(end, s.end);
    // An empty getter or setter is left unset. Wrapping it would give a function that looks
    // callable but throws std::bad_function_call when run.
    if (getter) s.getter = [get = std::move(getter)](float* out) { ValueTraits<T>::Write(get(), out); };
    if (setter) s.setter = [set = std::move(setter)](const float* v) { set(ValueTraits<T>::Read(v)); };
    return {k.index, k.generation};
}

// The body of To is visible in this source file alone, so each supported type is instantiated
// here. A new type needs a ValueTraits specialisation, a line here and the matching extern
// declaration in the header.
template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

int Tween::Kill(const TweenId& id, bool complete) {
    return M().Kill(id, complete);
}
int Tween::Complete(const TweenId& id) {
    return M().Complete(id);
}
int Tween::Pause(const TweenId& id) {
    return M().Pause(id);
}
int Tween::Play(const TweenId& id) {
    return M().Play(id);
}
int Tween::Restart(const TweenId& id) {
    return M().Restart(id);
}
bool Tween::IsTweening(const TweenId& id, bool playingOnly) {
    return M().IsTweening(id, playingOnly);
}

// Returns a snapshot of handles, so the list does not change when tweens end or start later.
std::vector<Tween> Tween::PlayingTweens(const TweenId& id) {
    std::vector<Tween> out;
    for (const TweenKey& k : M().Playing(id))
        out.push_back(Tween(k.index, k.generation));
    return out;
}

int Tween::KillAll(bool complete) {
    return M().KillAll(complete);
}
int Tween::CompleteAll() {
    return M().CompleteAll();
}
int Tween::TotalPlayingTweens() {
    return M().TotalPlaying();
}
int Tween::TotalActiveTweens() {
    return M().TotalActive();
}
void Tween::SetTweensCapacity(int tweens, int sequences) {
    M().SetCapacity(tweens, sequences);
}

}  // namespace engine
