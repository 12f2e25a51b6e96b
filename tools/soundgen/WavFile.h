#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 16-bit PCM mono RIFF writer.
class WavFile {
  public:
    static bool Write(const std::string& path, const std::vector<int16_t>& samples, int sampleRate);
};
