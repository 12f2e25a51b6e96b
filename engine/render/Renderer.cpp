#include "engine/render/Renderer.h"

#include "engine/render/NullRenderer.h"

namespace engine {

namespace {
int g_generation = 1;

std::unique_ptr<Renderer>& Slot() {
    static std::unique_ptr<Renderer> current;
    return current;
}
}  // namespace

Renderer& Renderer::Current() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_unique<NullRenderer>();
        ++g_generation;
    }
    return *slot;
}

void Renderer::Install(std::unique_ptr<Renderer> renderer) {
    Slot() = std::move(renderer);
}

void Renderer::Reset() {
    Slot().reset();
}

}  // namespace engine
