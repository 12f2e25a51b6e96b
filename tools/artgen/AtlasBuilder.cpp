/*
 * Collects named pictures, each tagged with a sheet number, and does the real work in Write: it
 * groups the pictures by sheet, has Pack place each group, draws and saves the PNGs, and writes
 * the JSON last. Pack changes nothing in the builder; it returns positions in the order of the
 * list it was given, which Write relies on to match pictures to places.
 */
#include "AtlasBuilder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>

namespace {

// Texels between pictures: each picture's edge is extruded into half of it.
constexpr int kPad = 2;

}  // namespace

AtlasBuilder::AtlasBuilder(int maxWidth, float pixelsPerUnit) : _maxWidth(maxWidth), _ppu(pixelsPerUnit) {}

void AtlasBuilder::Add(const std::string& name, Canvas picture, float pivotX, float pivotY,
                       std::array<int, 4> border) {
    _entries.push_back({name, std::move(picture), pivotX, pivotY, border, _page});
}

// Sheets count from 0, so the first call returns 1.
int AtlasBuilder::BeginPage() {
    return ++_page;
}

// The page must be 0 or a number BeginPage has returned, since Write uses it as an index. An
// unknown name is only remembered here; the known ones still move.
void AtlasBuilder::MoveToPage(const std::vector<std::string>& names, int page) {
    for (const std::string& name : names) {
        auto it =
            std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.name == name; });
        if (it == _entries.end())
            _missing.push_back(name);
        else
            it->page = page;
    }
}

AtlasBuilder::Packed AtlasBuilder::Pack(const std::vector<size_t>& entries) const {
    // Shelf packing, tallest first; ties by name so the layout never depends on insertion luck.
    std::vector<size_t> order(entries.size());
    // These are positions in the page's list, not in _entries, so a picture is reached through two
    // lookups.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Entry& ea = _entries[entries[a]];
        const Entry& eb = _entries[entries[b]];
        if (ea.picture.height() != eb.picture.height()) return ea.picture.height() > eb.picture.height();
        return ea.name < eb.name;
    });
    int widest = 0;
    for (size_t i : entries)
        widest = std::max(widest, _entries[i].picture.width() + 2 * kPad);
    // A picture wider than the builder's limit raises it: 3000 pixels under a limit of 2048 gives
    // 3004, padding included. Every picture therefore fits on a shelf by itself.
    const int limit = std::max(widest, _maxWidth);
    auto shelves = [&](int width, Packed& into) {
        into.at.assign(entries.size(), {0, 0});
        int x = kPad, y = kPad, shelf = 0, usedW = 0;
        for (size_t i : order) {
            const Canvas& p = _entries[entries[i]].picture;
            // Starts a new shelf when the picture and its right padding no longer fit. The old
            // shelf's height is its tallest picture.
            if (x + p.width() + kPad > width) {
                x = kPad;
                y += shelf + kPad;
                shelf = 0;
            }
            into.at[i] = {x, y};
            x += p.width() + kPad;
            usedW = std::max(usedW, x);
            shelf = std::max(shelf, p.height());
        }
        // The sheet is cut to the width really used: two pictures 50 wide on a 200 wide trial end
        // at 2 + 52 + 52 = 106.
        into.width = usedW;
        into.height = y + shelf + kPad;
    };
    // Every sheet stays in memory at its whole size while anything on it is shown: of the widths
    // the limit allows, the one with the least area wastes the least. No taller than the limit
    // either, so the sheet still fits a graphics card's texture.
    Packed best;
    shelves(limit, best);
    for (int width = widest; width < limit; width += 8) {
        Packed tried;
        shelves(width, tried);
        if (tried.height <= limit &&
            static_cast<long>(tried.width) * tried.height < static_cast<long>(best.width) * best.height)
            best = std::move(tried);
    }
    return best;
}

bool AtlasBuilder::Write(const std::string& dir, const std::string& stem) const {
    if (!_missing.empty()) {
        SDL_SetError("no picture named %s to move", _missing.front().c_str());
        return false;
    }
    std::vector<std::vector<size_t>> pages(_page + 1);
    for (size_t i = 0; i < _entries.size(); ++i)
        pages[_entries[i].page].push_back(i);
    // Sheets left empty are dropped and the rest close up: with pictures on 0 and 2 only, sheet 2
    // is written as 1, in both the file name and the JSON.
    pages.erase(std::remove_if(pages.begin(), pages.end(), [](const auto& p) { return p.empty(); }),
                pages.end());
    // Without any pictures one blank sheet is still written, so the JSON's texture exists.
    if (pages.empty()) pages.emplace_back();
    nlohmann::json sprites = nlohmann::json::object();
    nlohmann::json files = nlohmann::json::array();
    for (size_t page = 0; page < pages.size(); ++page) {
        const std::string file = stem + (page == 0 ? "" : "-" + std::to_string(page)) + ".png";
        files.push_back(file);
        const Packed packed = Pack(pages[page]);
        Canvas sheet(std::max(packed.width, 1), std::max(packed.height, 1));
        for (size_t k = 0; k < pages[page].size(); ++k) {
            const Entry& e = _entries[pages[page][k]];
            const auto [x, y] = packed.at[k];
            sheet.Blit(e.picture, x, y);
            // Runs after the blit because it repeats the picture's edge pixels, one texel
            // outwards. Filtering at the border then meets the picture's own colour rather than
            // the empty gap or a neighbour.
            sheet.Extrude(x, y, e.picture.width(), e.picture.height(), kPad / 2);
            nlohmann::json s = {{"x", x},
                                {"y", y},
                                {"w", e.picture.width()},
                                {"h", e.picture.height()},
                                {"pivotX", e.pivotX},
                                {"pivotY", e.pivotY},
                                {"ppu", _ppu}};
            if (page > 0) s["page"] = page;
            if (e.border != std::array<int, 4>{0, 0, 0, 0}) s["border"] = e.border;
            sprites[e.name] = s;
        }
        SDL_Surface* surface = sheet.ToSurface();
        if (!surface) return false;
        const bool saved = IMG_SavePNG(surface, (dir + "/" + file).c_str()) == 0;
        SDL_FreeSurface(surface);
        // Leaves before the JSON is touched, though sheets saved earlier in the loop stay on disk.
        if (!saved) return false;
    }
    nlohmann::json description = {{"texture", stem + ".png"}, {"sprites", sprites}};
    if (files.size() > 1) description["pages"] = files;
    std::ofstream out(dir + "/" + stem + ".json", std::ios::trunc);
    out << description.dump(1) << "\n";
    return bool(out);
}
