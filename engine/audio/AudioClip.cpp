/*
 * Checks WAV bytes and takes format and length from their chunks without decoding samples.
 * FromWavFile runs the same parser, then keeps the path instead of the bytes, and ReadBytes
 * returns them from whichever source the clip has.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/util/Files.h"

namespace engine {

namespace {

// Little-endian; the caller must make sure that four bytes exist at this position.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint16_t Read16(const std::vector<std::uint8_t>& b, size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::vector<std::uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    int channels = 0, rate = 0, bits = 0;
    std::uint32_t dataBytes = 0;
    bool haveFormat = false, haveData = false;
    // Walk the chunks; sizes come from the file, so every step is bounds-checked.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const size_t body = at + 8;
        // The furthest field read below ends at body + 16, hence both size checks.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            if (Read16(bytes, body) != 1) return nullptr;  // PCM only
            channels = Read16(bytes, body + 2);
            rate = int(Read32(bytes, body + 4));
            bits = Read16(bytes, body + 14);
            haveFormat = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A size larger than the file is cut to what is there, so the length of a truncated
            // file matches its real data.
            dataBytes = std::uint32_t(std::min<size_t>(size, bytes.size() - body));
            haveData = true;
        }
        // Chunks are padded to even length: one at 12 with size 5 has its body at 20 and its
        // successor at 26.
        const size_t next = body + size + (size & 1u);
        // Stops if the addition wrapped around, which could otherwise loop forever.
        if (next <= at) break;
        at = next;
    }
    if (!haveFormat || !haveData || channels <= 0 || rate <= 0 ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_bytes = std::move(bytes);
    clip->_frequency = rate;
    clip->_channels = channels;
    // For example, 176400 bytes at 44100 Hz, 2 channels and 16 bits last 1 second.
    clip->_length = float(double(dataBytes) / (double(rate) * channels * (bits / 8)));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWavFile(std::string name, const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!Files::ReadAllBytes(path, bytes)) return nullptr;
    auto clip = FromWav(std::move(name), std::move(bytes));
    if (!clip) return nullptr;
    clip->_path = path;
    // Swapping with an empty vector releases the memory, which clear() would keep allocated.
    std::vector<std::uint8_t>().swap(clip->_bytes);
    return clip;
}

std::vector<std::uint8_t> AudioClip::ReadBytes() const {
    if (_path.empty()) return _bytes;
    std::vector<std::uint8_t> bytes;
    if (!Files::ReadAllBytes(_path, bytes)) bytes.clear();
    return bytes;
}

}  // namespace engine
