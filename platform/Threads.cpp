/*
 * Runs three queues: a UI thread takes runnables in post order, an SDK thread takes timed tasks by
 * due time, and an inbox holds tasks for the game thread until Drain. Each keeps its state behind
 * its own mutex and releases it while a task runs, so a task may post again. The two threads start
 * at their first post, Stop ends them and Reset lets them start anew. In a frame, Publish comes
 * first; on the engine clock WaitIdle and Settle then alternate until nothing is due, and Drain
 * follows.
 */
#include "platform/Threads.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "engine/util/Log.h"
#include "platform/StandIns.h"

namespace platform {

namespace {

// An exception leaving a thread's function would end the program, so a failed task is logged and
// the queue goes on.
void RunGuarded(const std::function<void()>& fn, const char* where) {
    try {
        fn();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(where) + ": " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(where) + ": unknown failure");
    }
}

// ---- UI thread ----

struct Ui {
    enum class Phase { NotStarted, Running, Stopped };
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<JavaRunnable> queue;
    std::thread thread;
    // Kept apart from the thread object because Stop moves that object out while queued runnables
    // still run and may ask IsCurrent.
    std::thread::id id;
    Phase phase = Phase::NotStarted;
    bool stopping = false;
    bool busy = false;
};

Ui& U() {
    // Never deleted, so the mutex stays valid for a thread still running while static objects are
    // destroyed at exit.
    static Ui* u = new Ui();
    return *u;
}

void UiLoop() {
    Ui& u = U();
    std::unique_lock g(u.lock);
    for (;;) {
        u.wake.wait(g, [&] { return u.stopping || !u.queue.empty(); });
        if (u.queue.empty()) break;  // stopping, and everything queued has run
        JavaRunnable next = std::move(u.queue.front());
        u.queue.pop_front();
        u.busy = true;
        g.unlock();
        RunGuarded(next, "UI thread runnable failed");
        next = nullptr;  // its captures go before the thread reports idle
        g.lock();
        u.busy = false;
        u.idle.notify_all();
    }
    u.busy = false;
    u.idle.notify_all();
}

// ---- SDK thread ----

struct Task {
    double due = 0.0;
    std::uint64_t seq = 0;
    std::function<void()> fn;
};
struct Later {
    bool operator()(const Task& a, const Task& b) const {
        // The priority queue puts the greatest element on top, so the test is reversed to bring up
        // the earliest. Equal times go by seq: (2.0, 1), (1.0, 2), (1.0, 3) run as 2, 3, 1.
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

struct Sdk {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::priority_queue<Task, std::vector<Task>, Later> tasks;
    std::thread thread;
    std::thread::id id;
    bool started = false;
    bool stopping = false;
    bool busy = false;
    std::uint64_t seq = 0;
    SdkThread::ClockKind kind = SdkThread::ClockKind::Engine;
    double engineNow = 0.0;
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();
};

Sdk& S() {
    static Sdk* s = new Sdk();
    return *s;
}

double NowLocked(const Sdk& s) {
    if (s.kind == SdkThread::ClockKind::Engine) return s.engineNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.wallStart).count();
}

bool DueLocked(const Sdk& s) {
    return !s.tasks.empty() && s.tasks.top().due <= NowLocked(s);
}

void SdkLoop() {
    Sdk& s = S();
    std::unique_lock g(s.lock);
    // Unlike the UI loop, this one ends without running what is left; Stop then drops those tasks.
    while (!s.stopping) {
        if (DueLocked(s)) {
            Task t = s.tasks.top();
            s.tasks.pop();
            s.busy = true;
            g.unlock();
            RunGuarded(t.fn, "SDK callback failed");
            t.fn = nullptr;
            g.lock();
            s.busy = false;
            s.idle.notify_all();
            continue;
        }
        s.idle.notify_all();
        // On the wall clock the thread can sleep until the first due time. Engine time moves
        // through Publish, which wakes the thread when something falls due, so there a plain wait
        // is enough.
        if (!s.tasks.empty() && s.kind == SdkThread::ClockKind::Wall) {
            const auto at = s.wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(s.tasks.top().due));
            s.wake.wait_until(g, at);
        } else {
            s.wake.wait(g);
        }
    }
    s.busy = false;
    s.idle.notify_all();
}

// ---- game loop ----

struct Loop {
    std::mutex lock;
    std::vector<std::function<void()>> inbox;
    std::thread::id game = std::this_thread::get_id();
};

Loop& L() {
    static Loop* l = new Loop();
    return *l;
}

}  // namespace

// ---- UiThread ----

bool UiThread::Post(JavaRunnable runnable) {
    StandIns::Ensure();
    Ui& u = U();
    std::lock_guard g(u.lock);
    if (u.phase == Ui::Phase::Stopped || u.stopping) return false;
    if (u.phase == Ui::Phase::NotStarted) {
        u.phase = Ui::Phase::Running;
        // The new thread waits at the mutex held here, so it cannot run a runnable before id is
        // set.
        u.thread = std::thread(UiLoop);
        u.id = u.thread.get_id();
    }
    u.queue.push_back(std::move(runnable));
    u.wake.notify_one();
    return true;
}

bool UiThread::IsCurrent() {
    std::lock_guard g(U().lock);
    return U().phase == Ui::Phase::Running && std::this_thread::get_id() == U().id;
}

bool UiThread::IsStopped() {
    std::lock_guard g(U().lock);
    return U().phase == Ui::Phase::Stopped;
}

void UiThread::WaitIdle() {
    Ui& u = U();
    std::unique_lock g(u.lock);
    // On the UI thread itself busy stays true while the caller runs, so the wait would not end.
    if (u.phase != Ui::Phase::Running || std::this_thread::get_id() == u.id) return;
    u.idle.wait(g, [&] { return u.queue.empty() && !u.busy; });
}

bool UiThread::IsIdle() {
    std::lock_guard g(U().lock);
    return U().queue.empty() && !U().busy;
}

void UiThread::Stop() {
    Ui& u = U();
    std::thread joining;
    {
        std::lock_guard g(u.lock);
        if (u.phase != Ui::Phase::Running) {
            // Even a thread that was never started counts as stopped, so Post returns false until
            // Reset.
            u.phase = Ui::Phase::Stopped;
            return;
        }
        u.stopping = true;
        u.wake.notify_all();
        // Moved out to be joined without the mutex, which the loop needs to finish its queue.
        joining = std::move(u.thread);
    }
    // What is queued still runs, so every waiting query gets its answer.
    if (joining.get_id() == std::this_thread::get_id())
        joining.detach();
    else if (joining.joinable())
        joining.join();
    std::lock_guard g(u.lock);
    u.phase = Ui::Phase::Stopped;
    u.stopping = false;
}

void UiThread::Reset() {
    Stop();
    std::lock_guard g(U().lock);
    U().phase = Ui::Phase::NotStarted;
}

// ---- SdkThread ----

void SdkThread::PostAfter(double seconds, std::function<void()> task) {
    StandIns::Ensure();
    Sdk& s = S();
    // Written as a negation so that NaN also becomes 0.
    if (!(seconds > 0.0)) seconds = 0.0;
    std::lock_guard g(s.lock);
    // Stop leaves this flag set after ending a thread, so late posts are dropped until Reset.
    if (s.stopping) return;
    if (!s.started) {
        s.started = true;
        s.thread = std::thread(SdkLoop);
        s.id = s.thread.get_id();
    }
    s.tasks.push({NowLocked(s) + seconds, ++s.seq, std::move(task)});
    s.wake.notify_all();
}

double SdkThread::Now() {
    std::lock_guard g(S().lock);
    return NowLocked(S());
}

bool SdkThread::IsCurrent() {
    std::lock_guard g(S().lock);
    return S().started && std::this_thread::get_id() == S().id;
}

void SdkThread::SetClock(ClockKind kind) {
    // The stand-ins' start picks the clock of the engine's mode; a later choice stays.
    StandIns::Ensure();
    std::lock_guard g(S().lock);
    S().kind = kind;
    S().wake.notify_all();
}

SdkThread::ClockKind SdkThread::clock() {
    std::lock_guard g(S().lock);
    return S().kind;
}

void SdkThread::Publish(double engineSeconds) {
    std::lock_guard g(S().lock);
    // Engine time does not run backwards: 4.9 after 5.0 is ignored.
    if (engineSeconds > S().engineNow) S().engineNow = engineSeconds;
    // The thread sleeps until its next task is due: waking it every frame for nothing costs two
    // context switches a frame.
    if (DueLocked(S())) S().wake.notify_all();
}

void SdkThread::Settle() {
    Sdk& s = S();
    std::unique_lock g(s.lock);
    if (!s.started || std::this_thread::get_id() == s.id) return;
    // Tasks due later do not hold this up. Stopping ends the wait because the loop may leave due
    // tasks behind.
    s.idle.wait(g, [&] { return s.stopping || (!s.busy && !DueLocked(s)); });
}

bool SdkThread::HasDue() {
    std::lock_guard g(S().lock);
    // A running task counts, as it may still post to either thread.
    return S().busy || DueLocked(S());
}

void SdkThread::Stop() {
    Sdk& s = S();
    std::thread joining;
    {
        std::lock_guard g(s.lock);
        if (!s.started) return;
        s.stopping = true;
        s.wake.notify_all();
        s.idle.notify_all();
        joining = std::move(s.thread);
    }
    if (joining.joinable() && joining.get_id() != std::this_thread::get_id()) joining.join();
    std::lock_guard g(s.lock);
    s.tasks = {};
    s.started = false;
}

void SdkThread::Reset(ClockKind kind) {
    Stop();
    std::lock_guard g(S().lock);
    S().kind = kind;
    S().stopping = false;
    S().engineNow = 0.0;
    S().seq = 0;
    S().wallStart = std::chrono::steady_clock::now();
}

// ---- GameLoop ----

void GameLoop::Post(std::function<void()> task) {
    std::lock_guard g(L().lock);
    L().inbox.push_back(std::move(task));
}

bool GameLoop::IsGameThread() {
    std::lock_guard g(L().lock);
    return std::this_thread::get_id() == L().game;
}

void GameLoop::Drain() {
    std::vector<std::function<void()>> arrived;
    {
        std::lock_guard g(L().lock);
        // Swapped out so the tasks run without the mutex; what they post waits for the next Drain.
        arrived.swap(L().inbox);
    }
    for (auto& task : arrived)
        RunGuarded(task, "Game-loop post failed");
}

void GameLoop::Reset() {
    // Declared before the guard, so the dropped tasks are destroyed after the mutex is released.
    std::vector<std::function<void()>> old;
    std::lock_guard g(L().lock);
    old.swap(L().inbox);
    L().game = std::this_thread::get_id();
}

}  // namespace platform
