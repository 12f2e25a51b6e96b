/*
 * Owns the one current device and a generation number that rises with each change of device,
 * marking texture ids cached earlier as stale.
 */
#include "engine/render/RenderDevice.h"

#include "engine/render/NullDevice.h"

namespace engine {

namespace {
int g_generation = 1;

std::unique_ptr<RenderDevice>& Slot() {
    static std::unique_ptr<RenderDevice> current;
    return current;
}
}  // namespace

RenderDevice& RenderDevice::Current() {
    auto& slot = Slot();
    if (!slot) {
        // Made on demand, also after Reset, so Current always has a device to return.
        slot = std::make_unique<NullDevice>();
        ++g_generation;
    }
    return *slot;
}

void RenderDevice::Install(std::unique_ptr<RenderDevice> device) {
    Slot() = std::move(device);
    ++g_generation;
}

void RenderDevice::Reset() {
    Slot().reset();
    ++g_generation;
}

void RenderDevice::BumpGeneration() {
    ++g_generation;
}

int RenderDevice::generation() {
    return g_generation;
}

}  // namespace engine
