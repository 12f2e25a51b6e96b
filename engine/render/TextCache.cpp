#include "engine/render/TextCache.h"

#include <SDL_ttf.h>

#include "engine/render/Fonts.h"
#include "engine/render/RenderDevice.h"

namespace engine {

std::unordered_map<std::string, TextCache::Entry>& TextCache::Map() {
    static std::unordered_map<std::string, Entry> map;
    return map;
}

const TextCache::Entry& TextCache::Get(const std::string& text, int px, bool bold) {
    std::string key = std::to_string(px) + (bold ? "b:" : ":") + text;
    auto& map = Map();
    Entry& e = map[key];
    e.lastFrame = s_frame;
    if (e.generation == RenderDevice::generation()) return e;
    e.generation = RenderDevice::generation();
    RenderDevice& device = RenderDevice::Current();
    if (!device.drawsPixels()) {
        auto [w, h] = Fonts::Measure(text, px, bold);
        e.texture = 0;
        e.width = w;
        e.height = h;
        return e;
    }
    TTF_Font* font = Fonts::Get(px, bold);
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
    auto& map = Map();
    long long now = s_frame;
    int generation = RenderDevice::generation();
    for (auto it = map.begin(); it != map.end();) {
        if (now - it->second.lastFrame > frames) {
            if (it->second.texture && it->second.generation == generation)
                RenderDevice::Current().DestroyTexture(it->second.texture);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::EndFrame() {
    if (++s_frame % 60 == 0) Trim();
}

void TextCache::Reset() {
    Map().clear();
    s_frame = 0;
}

size_t TextCache::size() {
    return Map().size();
}

}  // namespace engine
