#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;
class Sequence;

// A handle to one tween (or sequence), and the factories and id queries of the tween library.
// Tweens on a transform target it: a destroyed transform ends them silently.
class Tween : public TweenHandle<Tween> {
  public:
    Tween() = default;
    Tween(const Sequence& sequence);  // NOLINT: a sequence is a tween

    using TweenHandle<Tween>::Complete;
    using TweenHandle<Tween>::Kill;
    using TweenHandle<Tween>::Pause;
    using TweenHandle<Tween>::Play;
    using TweenHandle<Tween>::Restart;

    // Only for From-style tweens of a value: starts from `end` and goes to the present value.
    Tween& From(bool relative = false);

    static Tween Move(Transform* t, const Vector3& end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    // Euler degrees.
    static Tween Rotate(Transform* t, const Vector3& end, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform* t, const Vector3& end, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Tween Scale(Transform* t, const Vector3& end, float duration);
    static Tween Scale(Transform* t, float end, float duration);
    static Tween ScaleX(Transform* t, float end, float duration);
    static Tween ScaleY(Transform* t, float end, float duration);
    static Tween ScaleZ(Transform* t, float end, float duration);
    // `count` hops of `power` height on the way to `end`.
    static Tween Jump(Transform* t, const Vector3& end, float power, int count, float duration);
    static Tween LocalJump(Transform* t, const Vector3& end, float power, int count, float duration);
    // Swings by `punch` and back to rest; vibrato is the number of swings, elasticity (0..1) how far
    // past rest each swing back goes.
    static Tween PunchPosition(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(Transform* t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Random shaking about the present local value; vibrato is swings per second, randomness in
    // degrees (0..180). A single strength shakes a position in x and y and a rotation about z.
    static Tween ShakePosition(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, const Vector3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    // Through every waypoint at an even speed, from the present position.
    static Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                      PathType type = PathType::Linear);
    static Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                           PathType type = PathType::Linear);

    // A value reached through a getter and a setter: float, int, Vector2, Vector3 or Color.
    // Without a target it belongs to the scene active now and ends silently with it, so its setter
    // never outlives what it writes to. SetTarget ties it to an object instead (a manager that
    // survives scene changes passes itself); SetKeepAcrossScenes lets it run on regardless.
    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

    // Id queries match top-level tweens tagged with the id; an object also matches their target.
    // They return how many tweens they touched.
    static int Kill(const TweenId& id, bool complete = false);
    static int Kill(const char* id, bool complete = false) { return Kill(TweenId(id), complete); }
    static int Kill(const std::string& id, bool complete = false) { return Kill(TweenId(id), complete); }
    static int Kill(const Object* id, bool complete = false) { return Kill(TweenId(id), complete); }
    static int Complete(const TweenId& id);
    static int Pause(const TweenId& id);
    static int Play(const TweenId& id);
    static int Restart(const TweenId& id);
    static bool IsTweening(const TweenId& id, bool playingOnly = false);
    static std::vector<Tween> PlayingTweens(const TweenId& id);
    static int KillAll(bool complete = false);
    // Endless loops are left running.
    static int CompleteAll();
    static int TotalPlayingTweens();
    static int TotalActiveTweens();
    static void SetTweensCapacity(int tweens, int sequences);

  private:
    friend class Sequence;
    Tween(std::uint32_t index, std::uint32_t generation) : TweenHandle<Tween>(index, generation) {}
};

extern template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
extern template Tween Tween::To<int>(std::function<int()>, std::function<void(int)>, int, float);
extern template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                                         float);
extern template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                                         float);
extern template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

}  // namespace engine
