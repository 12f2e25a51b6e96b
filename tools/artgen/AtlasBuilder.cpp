#include "AtlasBuilder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

AtlasBuilder::AtlasBuilder(int maxWidth, float pixelsPerUnit) : _maxWidth(maxWidth), _ppu(pixelsPerUnit) {}

void AtlasBuilder::Add(const std::string& name, Canvas picture, float pivotX, float pivotY,
                       std::array<int, 4> border) {
    _entries.push_back({name, std::move(picture), pivotX, pivotY, border});
}

bool AtlasBuilder::Write(const std::string& dir, const std::string& stem) const {
    constexpr int kPad = 2;
    // Shelf packing, tallest first; ties by name so the layout never depends on insertion luck.
    std::vector<size_t> order(_entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (_entries[a].picture.height() != _entries[b].picture.height())
            return _entries[a].picture.height() > _entries[b].picture.height();
        return _entries[a].name < _entries[b].name;
    });
    std::vector<std::pair<int, int>> at(_entries.size());
    int width = 0;
    for (const auto& e : _entries)
        width = std::max(width, e.picture.width() + 2 * kPad);
    width = std::max(width, std::min(_maxWidth, 256));
    int x = kPad, y = kPad, shelf = 0, usedW = 0;
    for (size_t i : order) {
        const Canvas& p = _entries[i].picture;
        if (x + p.width() + kPad > std::max(width, _maxWidth)) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        at[i] = {x, y};
        x += p.width() + kPad;
        usedW = std::max(usedW, x);
        shelf = std::max(shelf, p.height());
    }
    const int height = y + shelf + kPad;
    Canvas sheet(usedW, height);
    nlohmann::json sprites = nlohmann::json::object();
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        sheet.Blit(e.picture, at[i].first, at[i].second);
        sheet.Extrude(at[i].first, at[i].second, e.picture.width(), e.picture.height(), kPad / 2);
        nlohmann::json s = {{"x", at[i].first},
                            {"y", at[i].second},
                            {"w", e.picture.width()},
                            {"h", e.picture.height()},
                            {"pivotX", e.pivotX},
                            {"pivotY", e.pivotY},
                            {"ppu", _ppu}};
        if (e.border != std::array<int, 4>{0, 0, 0, 0}) s["border"] = e.border;
        sprites[e.name] = s;
    }
    SDL_Surface* surface = sheet.ToSurface();
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, (dir + "/" + stem + ".png").c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) return false;
    std::ofstream out(dir + "/" + stem + ".json", std::ios::trunc);
    out << nlohmann::json{{"texture", stem + ".png"}, {"sprites", sprites}}.dump(1) << "\n";
    return bool(out);
}
