/*
 * Fills in what a suspended routine waits for and puts it where the scheduler looks. A `Wait`
 * factory returns an awaiter that holds the wait by value; on suspending, the awaiter copies it
 * into the coroutine's promise and stamps it with the current frame and a sequence number.
 * RoutineScheduler reads it from there to decide when to resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Only a condition can skip suspending; a timed wait of 0 seconds still suspends until a later
// frame.
bool WaitAwaiter::await_ready() const noexcept {
    if (wait.kind == WaitKind::Condition) return wait.done(wait.ctx, wait.key) != wait.invert;
    return false;
}

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& w = h.promise().wait;
    w = wait;
    w.frame = Time::frameCount();
    w.seq = RoutineScheduler::NextWaitSeq();
    // Timed waits hold their length until here, so the clock starts when the routine suspends.
    if (w.kind == WaitKind::Seconds) w.target = Time::timeAsDouble() + wait.target;
    if (w.kind == WaitKind::SecondsRealtime) w.target = Time::realtimeAsDouble() + wait.target;
}

bool RoutineHandle::isRunning() const {
    return id != 0 && RoutineScheduler::IsRunning(id);
}

void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
    RoutineWait& w = h.promise().wait;
    // Starts from a blank wait, so `invert` or a callback from the routine's previous wait does
    // not carry over.
    w = RoutineWait{};
    w.kind = WaitKind::Routine;
    w.key = id;
    w.frame = Time::frameCount();
    w.seq = RoutineScheduler::NextWaitSeq();
}

namespace {

WaitAwaiter Make(WaitKind kind, double value = 0.0) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.target = value;
    return a;
}

}  // namespace

WaitAwaiter Wait::Frame() {
    return Make(WaitKind::Frame);
}
WaitAwaiter Wait::Seconds(float seconds) {
    return Make(WaitKind::Seconds, seconds);
}
WaitAwaiter Wait::SecondsRealtime(float seconds) {
    return Make(WaitKind::SecondsRealtime, seconds);
}
WaitAwaiter Wait::EndOfFrame() {
    return Make(WaitKind::EndOfFrame);
}

WaitAwaiter Wait::WhileRunning(bool (*running)(void*, std::uint64_t), void* ctx, std::uint64_t key) {
    // The callback answers "still running", so `invert` makes false the answer that resumes.
    WaitAwaiter a = Condition(running, ctx, key);
    a.wait.invert = true;
    return a;
}

WaitAwaiter Wait::Condition(bool (*done)(void*, std::uint64_t), void* ctx, std::uint64_t key) {
    WaitAwaiter a = Make(WaitKind::Condition);
    a.wait.done = done;
    a.wait.ctx = ctx;
    a.wait.key = key;
    return a;
}

}  // namespace engine
