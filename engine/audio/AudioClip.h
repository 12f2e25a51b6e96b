#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound asset: the WAV bytes as stored plus what the header says about them. A backend may hang
// its decoded form on the clip (backendData) so each clip is decoded once. A clip read from a file
// keeps only what its header says and reads the bytes again for that decode, so sounds never
// played, or already decoded, hold no second copy.
class AudioClip {
  public:
    // Null when the bytes are not a PCM WAV this engine reads.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<std::uint8_t> bytes);
    // The same from a file; null when it cannot be read or is not such a WAV.
    static std::shared_ptr<AudioClip> FromWavFile(std::string name, const std::string& path);

    const std::string& name() const { return _name; }
    // Seconds at pitch 1.
    float length() const { return _length; }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // The bytes it keeps: empty for a clip read from a file (see ReadBytes).
    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    // The WAV bytes, from memory or read from the clip's file (empty when it is gone).
    std::vector<std::uint8_t> ReadBytes() const;

    std::shared_ptr<void> backendData;

  private:
    std::string _name;
    std::vector<std::uint8_t> _bytes;
    std::string _path;  // of a clip read from a file
    float _length = 0.0f;
    int _frequency = 0;
    int _channels = 0;
};

}  // namespace engine
