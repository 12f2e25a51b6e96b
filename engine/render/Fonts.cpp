#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/util/Log.h"

namespace engine {

std::map<std::pair<int, bool>, TTF_Font*>& Fonts::Cache() {
    static std::map<std::pair<int, bool>, TTF_Font*> cache;
    return cache;
}

TTF_Font* Fonts::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto& cache = Cache();
    auto key = std::make_pair(pixelSize, bold);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font library: ") + TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    if (!font && bold) font = TTF_OpenFont(kRegular, pixelSize);
    if (!font) Log::Error(std::string("Could not open font: ") + TTF_GetError());
    cache[key] = font;
    return font;
}

std::pair<int, int> Fonts::Measure(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    if (!font) return {static_cast<int>(utf8.size()) * pixelSize / 2, pixelSize};
    int w = 0, h = 0;
    if (utf8.empty()) return {0, TTF_FontHeight(font)};
    TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return {w, h};
}

int Fonts::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

void Fonts::Reset() {
    for (auto& [key, font] : Cache())
        if (font) TTF_CloseFont(font);
    Cache().clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace engine
