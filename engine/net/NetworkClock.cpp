/*
 * Answers with the steady clock or a hand-set time, chosen by an atomic flag that the static reset
 * clears.
 */
#include "engine/net/NetworkClock.h"

#include <atomic>
#include <chrono>

#include "engine/core/StaticReset.h"

namespace engine {

namespace {

std::atomic<bool> g_manual{false};
std::atomic<double> g_manualNow{0.0};

StaticReset::Registrar s_reset{[] { NetworkClock::UseSteady(); }};

}  // namespace

double NetworkClock::Now() {
    if (g_manual.load()) return g_manualNow.load();
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void NetworkClock::SetManual(double seconds) {
    // Value before flag, so a thread that sees manual mode also sees the new time.
    g_manualNow.store(seconds);
    g_manual.store(true);
}

void NetworkClock::Advance(double seconds) {
    double now = g_manualNow.load();
    // A failed exchange reloads now, so concurrent advances all count.
    while (!g_manualNow.compare_exchange_weak(now, now + seconds)) {
    }
}

void NetworkClock::UseSteady() {
    g_manual.store(false);
}

}  // namespace engine
