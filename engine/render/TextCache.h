#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/render/Vertex.h"

namespace engine {

// Rasterised white text runs, tinted when drawn. Entries unused for a while are dropped.
class TextCache {
  public:
    struct Entry {
        TextureId texture = 0;
        int width = 0, height = 0;
        long long lastFrame = 0;
        double lastTime = 0;  // real time of the last use
        int generation = 0;
    };
    // Texture 0 headless (the null device draws nothing); sizes are measured either way. face is a
    // Fonts face id; outline > 0 rasterises the outline of that width instead of the glyphs.
    static const Entry& Get(const std::string& text, int pixelSize, bool bold, int face = 0, int outline = 0);
    // Drops entries not used in the last `frames` drawn frames.
    static void Trim(long long frames = 120);
    // A frame was drawn: counts it, and now and then trims.
    static void EndFrame();
    // Drops texts the picture on screen does not show and nothing drew since `before` (real time).
    static void Release(double before);
    // Drops every text: a scene was left, and the next one's first frame makes what it shows.
    static void ReleaseAll();
    static void Reset();
    static size_t size();

  private:
    // By pixel size, boldness, face and outline, then by text: a lookup builds no key.
    using Runs = std::unordered_map<std::string, Entry>;
    using Key = std::tuple<int, bool, int, int>;
    static std::map<Key, Runs>& Map();
    // Drawn frames, not engine frames: a still screen keeps its texts.
    static inline long long s_frame = 0;
};

}  // namespace engine
