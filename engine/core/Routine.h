#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind : std::uint8_t { None, Frame, Seconds, SecondsRealtime, Condition, Routine, EndOfFrame };

// What a suspended routine waits for. Plain data so every awaitable stays trivially destructible.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    std::int64_t frame = 0;  // frame in which the wait began
    std::uint64_t seq = 0;   // order of suspension, so a phase never resumes a wait begun inside it
    double target = 0.0;     // time to reach, for timed waits
    bool (*done)(void* ctx, std::uint64_t key) = nullptr;  // condition waits
    void* ctx = nullptr;
    std::uint64_t key = 0;
    bool invert = false;  // resume when done() turns false
};

// A routine: a coroutine member function of a component, started with Component::StartRoutine.
// It starts suspended; StartRoutine runs it synchronously up to its first wait.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() {
        if (_h) _h.destroy();
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    explicit operator bool() const { return static_cast<bool>(_h); }
    // Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(_h, {}); }

  private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

// The generic awaitable behind every wait. Trivially destructible by design.
struct WaitAwaiter {
    RoutineWait wait;

    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Names a started routine; awaiting it resumes once that routine has ended (finished or stopped).
// Bind it to a local first: `auto h = StartRoutine(Child()); co_await h;`.
struct RoutineHandle {
    std::uint64_t id = 0;

    bool isRunning() const;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

    bool await_ready() const noexcept { return !isRunning(); }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// g++ 12 mishandles awaitables with destructors held across a suspension.
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);
static_assert(std::is_trivially_destructible_v<RoutineHandle>);

// The waits. Predicates must be named locals (or members of the host), never temporaries:
//   auto ready = [this] { return _loaded; };
//   co_await Wait::Until(ready);
class Wait {
  public:
    // Resumes in the next frame's routine step.
    static WaitAwaiter Frame();
    // Resumes in the first later frame in which at least `seconds` of scaled time have passed.
    static WaitAwaiter Seconds(float seconds);
    // Same in unscaled real time; goes on at time scale 0.
    static WaitAwaiter SecondsRealtime(float seconds);
    // Resumes after the frame's render step.
    static WaitAwaiter EndOfFrame();

    // Does not suspend when already true; else tested once per frame in the routine step.
    template <class F>
    static WaitAwaiter Until(F& predicate) {
        return Condition(&CallPredicate<F, false>, ToContext(predicate), 0);
    }
    template <class F>
    static WaitAwaiter Until(F&& predicate) = delete;  // a temporary would dangle once suspended
    static WaitAwaiter Until(bool& flag) { return Condition(&ReadFlag<false>, &flag, 0); }

    template <class F>
    static WaitAwaiter While(F& predicate) {
        return Condition(&CallPredicate<F, true>, ToContext(predicate), 0);
    }
    template <class F>
    static WaitAwaiter While(F&& predicate) = delete;
    static WaitAwaiter While(bool& flag) { return Condition(&ReadFlag<true>, &flag, 0); }

    // For other modules (tweens, loads): waits while running(ctx, key) is true.
    static WaitAwaiter WhileRunning(bool (*running)(void* ctx, std::uint64_t key), void* ctx,
                                    std::uint64_t key);
    // Raw form: resumes once done(ctx, key) is true.
    static WaitAwaiter Condition(bool (*done)(void* ctx, std::uint64_t key), void* ctx, std::uint64_t key);

  private:
    template <class F>
    static void* ToContext(F& f) {
        return const_cast<void*>(static_cast<const void*>(std::addressof(f)));
    }
    template <class F, bool Negate>
    static bool CallPredicate(void* ctx, std::uint64_t) {
        bool v = static_cast<bool>((*static_cast<F*>(ctx))());
        return Negate ? !v : v;
    }
    template <bool Negate>
    static bool ReadFlag(void* ctx, std::uint64_t) {
        bool v = *static_cast<bool*>(ctx);
        return Negate ? !v : v;
    }
};

}  // namespace engine
