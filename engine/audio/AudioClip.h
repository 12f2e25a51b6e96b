#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound asset: the WAV bytes as stored plus what the header says about them. A backend may hang
// its decoded form on the clip (backendData) so each clip is decoded once.
class AudioClip {
  public:
    // Null when the bytes are not a PCM WAV this engine reads.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<std::uint8_t> bytes);

    const std::string& name() const { return _name; }
    // Seconds at pitch 1.
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }

    std::shared_ptr<void> backendData;

  private:
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    float _length = 0.0f;
    int _frequency = 0;
    int _channels = 0;
};

}  // namespace engine
