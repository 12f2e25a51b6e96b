#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {

namespace {

std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}

}  // namespace

void StaticReset::Register(std::function<void()> reset) {
    if (reset) resets().push_back(std::move(reset));
}

void StaticReset::RunAll() {
    // By index: a reset may register another.
    for (std::size_t i = 0; i < resets().size(); ++i) {
        auto fn = resets()[i];
        fn();
    }
}

}  // namespace engine
