/*
 * Runs started routines from one shared list of records. Start takes over the coroutine frame and
 * resumes it up to its first wait; after that the two step functions resume whatever has become
 * ready. A routine that ends, fails or is stopped goes through Finish, which frees the frame and
 * marks the record dead. Compact removes dead records only while no pass is iterating, because
 * resumed code can start and stop routines in the middle of a loop.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

struct State {
    std::vector<std::unique_ptr<RoutineScheduler::Record>> records;  // start order
    std::unordered_map<std::uint64_t, RoutineScheduler::Record*> byId;
    std::uint64_t nextId = 1;
    std::uint64_t waitSeq = 0;
    // Nesting depth of passes and starts; Compact runs only at 0, so indexes and Record pointers
    // held further up the call stack stay valid.
    int iterating = 0;
    bool anyDead = false;
};

State& state() {
    static State* s = new State();  // never destroyed, like the world its routines run on
    return *s;
}

// Absorbs rounding in summed times: ten steps of 0.1 add up to 0.9999999999999999, which still
// meets a target of 1.0.
constexpr double kTimeSlack = 1e-9;

}  // namespace

std::uint64_t RoutineScheduler::NextWaitSeq() {
    return ++state().waitSeq;
}

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!routine) return {};
    // A refused routine never runs: its frame is destroyed with the `routine` parameter, and the
    // caller gets an empty handle.
    if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        std::string name = host ? host->name() : std::string("(none)");
        Log::Error("Routine not started: the object '" + name + "' is inactive.");
        return {};
    }
    auto& s = state();
    auto rec = std::make_unique<Record>();
    rec->id = s.nextId++;
    rec->host = host;
    rec->handle = routine.release();
    Record* r = rec.get();
    s.records.push_back(std::move(rec));
    s.byId.emplace(r->id, r);
    ++host->_routineCount;
    // Copied out before resuming, since the routine may end at once and Compact then frees `r`.
    RoutineHandle h{r->id};
    // Runs synchronously up to its first wait.
    ++s.iterating;
    Resume(r);
    --s.iterating;
    if (s.iterating == 0) Compact();
    return h;
}

void RoutineScheduler::Resume(Record* r) {
    r->running = true;
    r->handle.resume();
    r->running = false;
    // A stop asked for while the body ran takes effect here, once the frame is suspended and may
    // be destroyed.
    if (r->handle.done() || r->stopRequested) Finish(r);
}

void RoutineScheduler::Finish(Record* r) {
    if (r->dead) return;
    auto& s = state();
    r->dead = true;
    s.anyDead = true;
    // Leaves the index before any waiter is resumed, so IsRunning already answers false for this
    // id.
    s.byId.erase(r->id);
    if (r->host && r->host->_routineCount > 0) --r->host->_routineCount;
    bool finished = r->handle.done();
    if (std::exception_ptr error = r->handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed with an unknown exception.");
        }
    }
    r->handle.destroy();
    r->handle = {};
    // After a stop, waiters are not resumed here; Ready lets them go in a routine step, when
    // IsRunning is false. A failed routine counts as finished, so its waiters go on after the
    // error is logged.
    if (!finished) return;
    // Those waiting on it go on at once, as if the awaited routine had returned into them.
    std::uint64_t id = r->id;
    // The size is read anew each time because a resumed waiter may start routines and grow the
    // list.
    for (std::size_t i = 0; i < s.records.size(); ++i) {
        Record* w = s.records[i].get();
        if (w->dead || w->running) continue;
        const RoutineWait& wait = w->handle.promise().wait;
        if (wait.kind == WaitKind::Routine && wait.key == id) Resume(w);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle, const Component* host) {
    auto& s = state();
    auto it = s.byId.find(handle.id);
    if (it == s.byId.end()) return;
    Record* r = it->second;
    if (host && r->host != host) return;
    if (r->running) {
        // Ends at its next wait; a frame cannot be destroyed while it runs.
        r->stopRequested = true;
        return;
    }
    Finish(r);
    if (s.iterating == 0) Compact();
}

void RoutineScheduler::StopAllFor(Component* host) {
    if (!host || host->_routineCount == 0) return;
    auto& s = state();
    ++s.iterating;
    for (std::size_t i = 0; i < s.records.size() && host->_routineCount > 0; ++i) {
        Record* r = s.records[i].get();
        if (r->dead || r->host != host) continue;
        if (r->running) {
            r->stopRequested = true;
            // Its count drops when it finishes; do not let it keep the host looping here.
            continue;
        }
        Finish(r);
    }
    --s.iterating;
    if (s.iterating == 0) Compact();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) {
    auto& s = state();
    auto it = s.byId.find(id);
    return it != s.byId.end() && !it->second->stopRequested;
}

std::size_t RoutineScheduler::count() {
    return state().byId.size();
}

// Frame, timed and condition waits begun in frame 10 are not ready before frame 11, and the
// condition is not even called in frame 10. A wait on another routine has no such limit and can
// end in the frame it began.
bool RoutineScheduler::Ready(const Record* r, std::int64_t frame) {
    const RoutineWait& w = r->handle.promise().wait;
    switch (w.kind) {
        case WaitKind::Frame:
        case WaitKind::None:
            return frame > w.frame;
        case WaitKind::Seconds:
            return frame > w.frame && Time::timeAsDouble() + kTimeSlack >= w.target;
        case WaitKind::SecondsRealtime:
            return frame > w.frame && Time::realtimeAsDouble() + kTimeSlack >= w.target;
        case WaitKind::Condition:
            return frame > w.frame && (w.done(w.ctx, w.key) != w.invert);
        case WaitKind::Routine:
            return !IsRunning(w.key);
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::RunRoutineStep() {
    auto& s = state();
    std::int64_t frame = Time::frameCount();
    ++s.iterating;
    // Routines started during the pass are appended and wait for a later frame.
    std::size_t n = s.records.size();
    for (std::size_t i = 0; i < n; ++i) {
        Record* r = s.records[i].get();
        if (r->dead || r->running) continue;
        if (Ready(r, frame)) Resume(r);
    }
    --s.iterating;
    if (s.iterating == 0) Compact();
}

void RoutineScheduler::RunEndOfFrameStep() {
    auto& s = state();
    std::uint64_t limit = s.waitSeq;
    ++s.iterating;
    std::size_t n = s.records.size();
    for (std::size_t i = 0; i < n; ++i) {
        Record* r = s.records[i].get();
        if (r->dead || r->running) continue;
        const RoutineWait& w = r->handle.promise().wait;
        // Only waits begun before this step: one begun here belongs to the next frame.
        if (w.kind == WaitKind::EndOfFrame && w.seq <= limit) Resume(r);
    }
    --s.iterating;
    if (s.iterating == 0) Compact();
}

void RoutineScheduler::Compact() {
    auto& s = state();
    if (!s.anyDead) return;
    std::erase_if(s.records, [](const std::unique_ptr<Record>& r) { return r->dead; });
    s.anyDead = false;
}

// Leaves the id and wait counters running, so a handle kept from before cannot match a routine
// started later.
void RoutineScheduler::Clear() {
    auto& s = state();
    for (auto& r : s.records) {
        if (r->handle) r->handle.destroy();
    }
    s.records.clear();
    s.byId.clear();
    s.iterating = 0;
    s.anyDead = false;
}

}  // namespace engine
