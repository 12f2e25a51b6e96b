/*
 * Keeps one static list of shared recognisers and passes pointer changes and frame ticks to them
 * in the order they were added.
 */
#include "engine/input/GestureKit.h"

#include <algorithm>

namespace engine {

std::vector<std::shared_ptr<GestureRecognizer>>& GestureKit::All() {
    static std::vector<std::shared_ptr<GestureRecognizer>> all;
    return all;
}

void GestureKit::Add(const std::shared_ptr<GestureRecognizer>& g) {
    // Null and repeats are ignored, so a recogniser is fed once per change.
    if (g && !Contains(g.get())) All().push_back(g);
}

void GestureKit::Remove(const std::shared_ptr<GestureRecognizer>& g) {
    std::erase(All(), g);
}

bool GestureKit::Contains(const GestureRecognizer* g) {
    for (const auto& x : All())
        if (x.get() == g) return true;
    return false;
}

void GestureKit::Feed(const PointerChange& c) {
    // A copy: a handler may add or remove recognisers.
    auto all = All();
    for (const auto& g : all)
        g->Feed(c);
}

void GestureKit::Tick() {
    // The copied shared pointers also keep a recogniser alive if its own handler removes it.
    auto all = All();
    for (const auto& g : all)
        g->Tick();
}

void GestureKit::Reset() {
    All().clear();
}

size_t GestureKit::count() {
    return All().size();
}

}  // namespace engine
