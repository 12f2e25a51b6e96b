/*
 * Holds one backend for the whole process and creates the null one when Current finds the slot
 * empty.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    auto& b = Slot();
    if (!b) b = std::make_unique<NullAudioBackend>();
    return *b;
}

// Destroys the previous backend, so references obtained from Current become invalid.
void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    Slot() = std::move(backend);
}

void AudioBackend::Reset() {
    Slot().reset();
}

}  // namespace engine
