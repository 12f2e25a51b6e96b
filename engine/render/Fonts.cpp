/*
 * Opens SDL_ttf fonts on demand for named faces, keeps them in a cache and measures text with
 * them. Names turn into ids, Resolve maps 0 or an unknown id to the current default, and Get looks
 * up or opens the font for a face, size, bold and outline. All of it shares one State, which owns
 * the fonts: RegisterFace closes those of a face it replaces and Reset closes them all, so a
 * pointer from Get must not be kept across either.
 */
#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>

#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Each test starts from the engine's own default face.
const StaticReset::Registrar s_reset{[] { Fonts::SetDefaultFace(Fonts::kDejaVu); }};
}  // namespace

// A face id is an index into names, faces, openSeconds and failed, so the four must grow together.
struct Fonts::State {
    // Face 0 stands for the default; real faces start at 1.
    std::vector<std::string> names{""};
    std::vector<Face> faces{Face{}};
    std::vector<double> openSeconds{0.0};
    std::vector<bool> failed{false};
    std::string defaultFace = kDejaVu;
    int defaultId = 1;
    int generation = 0;
    std::map<std::tuple<int, int, bool, int>, TTF_Font*> cache;

    State() {
        // Goes first to get id 1, which defaultId starts with and Get falls back to.
        Add(kDejaVu, Face{kRegular, kBold, 0});
        Add(kMicroHei, Face{kMicroHeiFile, "", 0});
    }
    // A known name keeps its id and takes the new files, with its failed mark cleared so that Get
    // tries again.
    int Add(const std::string& name, Face face) {
        for (std::size_t i = 1; i < names.size(); ++i) {
            if (names[i] != name) continue;
            faces[i] = std::move(face);
            failed[i] = false;
            return static_cast<int>(i);
        }
        names.push_back(name);
        faces.push_back(std::move(face));
        openSeconds.push_back(0.0);
        failed.push_back(false);
        return static_cast<int>(names.size() - 1);
    }
    int Find(std::string_view name) const {
        for (std::size_t i = 1; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return 0;
    }
};

Fonts::State& Fonts::S() {
    // Built on first use, so calls from other static initialisers work, and not deleted, so it
    // outlives other statics at exit.
    static State* s = new State();
    return *s;
}

int Fonts::FaceId(std::string_view name) {
    return name.empty() ? 0 : S().Find(name);
}

bool Fonts::HasFace(std::string_view name) {
    return S().Find(name) != 0;
}

void Fonts::RegisterFace(const std::string& name, Face face) {
    State& s = S();
    const int id = s.Add(name, std::move(face));
    // The id may be an old one, and Get would go on returning fonts from the former file if they
    // stayed cached.
    std::erase_if(s.cache, [&](const auto& e) {
        if (std::get<0>(e.first) != id) return false;
        if (e.second) TTF_CloseFont(e.second);
        return true;
    });
}

void Fonts::SetDefaultFace(std::string_view name) {
    State& s = S();
    const int id = s.Find(name);
    if (id == 0) {
        Log::Error("Unknown font face: " + std::string(name));
        return;
    }
    if (id == s.defaultId) return;
    s.defaultId = id;
    s.defaultFace = std::string(name);
    ++s.generation;
}

const std::string& Fonts::DefaultFace() {
    return S().defaultFace;
}

int Fonts::generation() {
    return S().generation;
}

int Fonts::Resolve(int face) {
    State& s = S();
    if (face <= 0 || face >= static_cast<int>(s.faces.size())) return s.defaultId;
    return face;
}

TTF_Font* Fonts::Get(int pixelSize, bool bold, int face, int outline) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    State& s = S();
    face = Resolve(face);
    // A face that never opened draws as DejaVu Sans.
    if (s.failed[static_cast<std::size_t>(face)]) face = 1;
    // face is resolved by now, so id 0 and the default's own id share one cache entry.
    auto key = std::make_tuple(face, pixelSize, bold, outline);
    auto it = s.cache.find(key);
    if (it != s.cache.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Could not start the font library: ") + TTF_GetError());
        return nullptr;
    }
    const Face& f = s.faces[static_cast<std::size_t>(face)];
    const auto start = std::chrono::steady_clock::now();
    TTF_Font* font = nullptr;
    bool synthetic = false;
    if (bold && !f.bold.empty()) font = TTF_OpenFontIndex(f.bold.c_str(), pixelSize, f.index);
    if (!font) {
        font = TTF_OpenFontIndex(f.regular.c_str(), pixelSize, f.index);
        synthetic = bold;
    }
    s.openSeconds[static_cast<std::size_t>(face)] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!font) {
        Log::Error("Could not open font " + s.names[static_cast<std::size_t>(face)] + ": " + TTF_GetError());
        // Face 1 is the last resort, so the second call cannot recurse again. If it fails too, the
        // null is cached below and that key is not tried again until its entry is erased.
        if (face != 1) {
            s.failed[static_cast<std::size_t>(face)] = true;
            return Get(pixelSize, bold, 1, outline);
        }
    } else {
        if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    s.cache[key] = font;
    return font;
}

std::pair<int, int> Fonts::Measure(const std::string& utf8, int pixelSize, bool bold, int face) {
    TTF_Font* font = Get(pixelSize, bold, face);
    // Without a font the width is guessed at half the size per byte: 4 bytes at size 20 give 40 by
    // 20.
    if (!font) return {static_cast<int>(utf8.size()) * pixelSize / 2, pixelSize};
    int w = 0, h = 0;
    if (utf8.empty()) return {0, TTF_FontHeight(font)};
    TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    return {w, h};
}

int Fonts::LineHeight(int pixelSize, bool bold, int face) {
    TTF_Font* font = Get(pixelSize, bold, face);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

bool Fonts::HasGlyph(int face, char32_t codePoint) {
    State& s = S();
    face = Resolve(face);
    if (s.failed[static_cast<std::size_t>(face)]) return false;
    TTF_Font* font = Get(32, false, face);
    // Get may just have marked the face as failed and returned DejaVu Sans, whose glyphs must not
    // count here.
    if (!font || s.failed[static_cast<std::size_t>(face)]) return false;
    return TTF_GlyphIsProvided32(font, static_cast<Uint32>(codePoint)) != 0;
}

double Fonts::OpenSeconds(int face) {
    State& s = S();
    face = Resolve(face);
    return s.openSeconds[static_cast<std::size_t>(face)];
}

void Fonts::Reset() {
    State& s = S();
    // Fonts have to be closed while the library is still running, hence before TTF_Quit; the next
    // Get starts it again.
    for (auto& [key, font] : s.cache)
        if (font) TTF_CloseFont(font);
    s.cache.clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace engine
