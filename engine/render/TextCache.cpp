/*
 * Keeps one entry per distinct text run, found first by pixel size, boldness, resolved face and
 * outline, then by the text. Get makes or refreshes an entry and stamps it with the frame and time
 * of use; Trim and Release erase by those stamps. Entries also carry the device generation they
 * were made under, which tells ids of an earlier device from those of the current one. EndFrame
 * has to follow each drawn frame, or nothing ages.
 */
#include "engine/render/TextCache.h"

#include <SDL_ttf.h>

#include "engine/core/Time.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderDevice.h"

namespace engine {

std::map<TextCache::Key, TextCache::Runs>& TextCache::Map() {
    static std::map<Key, Runs> map;
    return map;
}

const TextCache::Entry& TextCache::Get(const std::string& text, int px, bool bold, int face, int outline) {
    face = Fonts::Resolve(face);
    Runs& runs = Map()[Key{px, bold, face, outline}];
    auto it = runs.find(text);
    if (it == runs.end()) it = runs.emplace(text, Entry{}).first;
    // References into an unordered_map survive rehashing, so the returned entry stays valid until
    // it is erased.
    Entry& e = it->second;
    e.lastFrame = s_frame;
    e.lastTime = Time::realtimeAsDouble();
    // The device first: making the stand-in one starts a new generation.
    RenderDevice& device = RenderDevice::Current();
    if (e.generation == RenderDevice::generation()) return e;
    e.generation = RenderDevice::generation();
    if (!device.drawsPixels()) {
        auto [w, h] = Fonts::Measure(text, px, bold, face);
        e.texture = 0;
        // The outline widens both sides: a 40 by 12 run with outline 2 becomes 44 by 16.
        e.width = w + 2 * outline;
        e.height = h + 2 * outline;
        return e;
    }
    TTF_Font* font = Fonts::Get(px, bold, face, outline);
    if (!font) return e;
    SDL_Surface* s =
        TTF_RenderUTF8_Blended(font, text.empty() ? " " : text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return e;
    e.texture = device.CreateTexture(s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    return e;
}

void TextCache::Trim(long long frames) {
    long long now = s_frame;
    int generation = RenderDevice::generation();
    for (auto& [size, runs] : Map()) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (now - it->second.lastFrame > frames) {
                if (it->second.texture && it->second.generation == generation)
                    RenderDevice::Current().DestroyTexture(it->second.texture);
                it = runs.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// With s_frame at 10, a run used in frame 9 stays whatever its time; one from frame 8 goes if its
// last use was earlier than `before`.
void TextCache::Release(double before) {
    int generation = RenderDevice::generation();
    for (auto& [size, runs] : Map()) {
        for (auto it = runs.begin(); it != runs.end();) {
            // Texts of the picture on screen were used in the last drawn frame.
            if (it->second.lastFrame + 1 < s_frame && it->second.lastTime < before) {
                if (it->second.texture && it->second.generation == generation)
                    RenderDevice::Current().DestroyTexture(it->second.texture);
                it = runs.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void TextCache::EndFrame() {
    // With the default of 120, an unused run goes 121 to 180 frames after its last use.
    if (++s_frame % 60 == 0) Trim();
}

void TextCache::ReleaseAll() {
    const int generation = RenderDevice::generation();
    for (auto& [size, runs] : Map())
        for (auto& [text, entry] : runs)
            if (entry.texture && entry.generation == generation)
                RenderDevice::Current().DestroyTexture(entry.texture);
    Map().clear();
}

// Unlike ReleaseAll, makes no call to the device.
void TextCache::Reset() {
    Map().clear();
    s_frame = 0;
}

size_t TextCache::size() {
    size_t n = 0;
    for (const auto& [size, runs] : Map())
        n += runs.size();
    return n;
}

}  // namespace engine
