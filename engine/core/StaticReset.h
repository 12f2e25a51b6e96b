#pragma once

#include <functional>
#include <string>

namespace engine {

// Game and engine statics (Instance fields, buses, scratch values) register how to reset
// themselves; the test harness runs them all between tests.
class StaticReset {
  public:
    static void Register(std::function<void()> reset);
    static void RunAll();

    // For namespace-scope registration: `static engine::StaticReset::Registrar r{[] { Instance = nullptr;
    // }};`
    struct Registrar {
        explicit Registrar(std::function<void()> reset) { Register(std::move(reset)); }
    };
};

}  // namespace engine
