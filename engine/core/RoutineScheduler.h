#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Owns the running routines and resumes them at the routine and end-of-frame steps.
class RoutineScheduler {
  public:
    static RoutineHandle Start(Component* host, Routine routine);
    // Stops it when `host` is null or is the routine's host.
    static void Stop(RoutineHandle handle, const Component* host = nullptr);
    static void StopAllFor(Component* host);
    static bool IsRunning(std::uint64_t id);
    static std::size_t count();

    static void RunRoutineStep();
    static void RunEndOfFrameStep();
    // Ends every routine without resuming it.
    static void Clear();

    // Order stamp for a new wait.
    static std::uint64_t NextWaitSeq();

    // Internal bookkeeping of one routine.
    struct Record {
        std::uint64_t id = 0;
        Component* host = nullptr;
        Routine::Handle handle;
        bool running = false;
        bool stopRequested = false;
        bool dead = false;
    };

  private:
    static void Resume(Record* r);
    static void Finish(Record* r);
    static void Compact();
    static bool Ready(const Record* r, std::int64_t frame);
};

}  // namespace engine
