/*
 * Reads atlas descriptions into one shared State and answers lookups by name from it. Names map to
 * raw pointers, while storage owns the sprites and is never emptied, which keeps pointers handed
 * out earlier valid even when a name is replaced. Image files are not decoded at this stage:
 * Texture loads an atlas through the render device when a sprite is drawn, and Release gives idle
 * ones back. The global set is read on the first lookup, whereas separate atlases are read when
 * FindInAtlas first names them.
 */
#include "engine/render/Sprites.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture2D.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"

namespace engine {

namespace {

// Width and height from a PNG header, so headless runs know atlas sizes without decoding (or even
// reading) the image.
bool PngSize(const std::string& path, int& w, int& h) {
    std::uint8_t bytes[24];
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature and the header chunk's length and type, so width
    // stands at byte 16 and height at 20, high byte first: 0, 0, 2, 0 is 512. A shorter file fails
    // here and leaves w and h untouched.
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
    auto be32 = [&](size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

}  // namespace

Sprites::State& Sprites::state() {
    static State s;
    return s;
}

void Sprites::EnsureLoaded() {
    State& s = state();
    if (s.loaded) return;
    s.loaded = true;
    LoadFolder(Files::Combine(Paths::assetsPath(), "art"));
}

void Sprites::LoadFolder(const std::string& dir) {
    // Set even when the folder is missing, so it is not looked for at each lookup. It also means
    // that a caller who loads a folder or atlas first keeps EnsureLoaded from adding the default
    // art folder.
    state().loaded = true;
    if (!Files::DirectoryExists(dir)) return;
    std::vector<std::string> files = Files::ListFiles(dir);
    // When two atlases hold the same name the later one wins, so sorting makes the winner the same
    // in every run.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        if (!f.ends_with(".json")) continue;
        std::string text;
        std::string path = f.find('/') == std::string::npos ? Files::Combine(dir, f) : f;
        if (Files::ReadAllText(path, text)) AddAtlas(text, dir);
    }
}

void Sprites::AddAtlas(const std::string& jsonText, const std::string& dir) {
    state().loaded = true;
    AddAtlasInto(jsonText, dir, state().byName);
}

const Sprite* Sprites::FindInAtlas(const std::string& atlas, const std::string& name) {
    State& s = state();
    auto it = s.named.find(atlas);
    if (it == s.named.end()) {
        // The entry is made before the files are looked for. A missing atlas therefore stays as an
        // empty map, searched for and warned about once until Reset.
        it = s.named.emplace(atlas, SpriteMap{}).first;
        // The name picks a file: only a plain name may.
        if (Files::IsPlainFileName(atlas)) {
            const std::string art = Files::Combine(Paths::assetsPath(), "art");
            // The first readable file wins, so a theme hides an atlas of the same name.
            for (const char* folder : {"themes", "atlases"}) {
                const std::string dir = Files::Combine(art, folder);
                std::string text;
                if (Files::ReadAllText(Files::Combine(dir, atlas + ".json"), text)) {
                    AddAtlasInto(text, dir, it->second);
                    break;
                }
            }
        }
        if (it->second.empty()) Log::Warning("Sprite atlas \"" + atlas + "\" not found");
    }
    auto sprite = it->second.find(name);
    return sprite == it->second.end() ? nullptr : sprite->second;
}

void Sprites::AddAtlasInto(const std::string& jsonText, const std::string& dir, SpriteMap& into) {
    State& s = state();
    // A name may now find a sprite where it found none.
    Redraw::Request();
    // Exceptions are off, so malformed text comes back as a discarded value. The early returns
    // below come before the first change to the atlas list or to `into`, so a refused description
    // adds nothing.
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("texture") || !j["texture"].is_string() ||
        !j.contains("sprites") || !j["sprites"].is_object()) {
        Log::Warning("Atlas description could not be read in " + dir);
        return;
    }
    // A description may spread its sprites over several sheets ("pages"); each loads on its own.
    std::vector<std::string> files{j["texture"].get<std::string>()};
    // The pages replace the single texture, which must be present all the same. A sprite's page
    // number counts from 0 in this list.
    if (j.contains("pages")) {
        if (!j["pages"].is_array() || j["pages"].empty()) {
            Log::Warning("Atlas description could not be read in " + dir);
            return;
        }
        files.clear();
        for (const auto& page : j["pages"])
            files.push_back(page.is_string() ? page.get<std::string>() : std::string());
    }
    struct Sheet {
        int index = 0;
        int width = 0, height = 0;
    };
    // The names are joined to a folder path below, so each is checked before the first sheet is
    // added.
    for (const std::string& file : files)
        if (!Files::IsPlainFileName(file)) {
            Log::Warning("Atlas texture name refused: " + file);
            return;
        }
    std::vector<Sheet> sheets;
    for (const std::string& file : files) {
        Sheet sheet;
        const std::string texturePath = Files::Combine(dir, file);
        // The result is not needed: an unreadable file leaves the size at 0, and its sprites are
        // made all the same.
        PngSize(texturePath, sheet.width, sheet.height);
        // Descriptions naming the same image share its texture.
        auto same = std::find_if(s.atlases.begin(), s.atlases.end(),
                                 [&](const Atlas& a) { return a.texturePath == texturePath; });
        // When nothing matched, this is the list's size, which is the slot the push_back below
        // fills. It must be taken first, since growing the vector invalidates the iterator; for
        // the same reason sprites keep an index and not a pointer.
        sheet.index = static_cast<int>(same - s.atlases.begin());
        if (same == s.atlases.end()) {
            Atlas atlas;
            atlas.texturePath = texturePath;
            s.atlases.push_back(atlas);
        }
        sheets.push_back(sheet);
    }
    for (auto& [name, v] : j["sprites"].items()) {
        if (!v.is_object()) continue;
        // A missing or non-integer page means the first sheet.
        const int page = v.contains("page") && v["page"].is_number_integer() ? v["page"].get<int>() : 0;
        if (page < 0 || page >= static_cast<int>(sheets.size())) {
            Log::Warning("Sprite \"" + name + "\" names no sheet of its atlas in " + dir);
            continue;
        }
        const Sheet& sheet = sheets[page];
        auto sprite = std::make_unique<Sprite>();
        sprite->name = name;
        sprite->atlas = sheet.index;
        sprite->rect = Rect(v.value("x", 0.0f), v.value("y", 0.0f), v.value("w", 0.0f), v.value("h", 0.0f));
        sprite->textureSize = Vector2(static_cast<float>(sheet.width), static_cast<float>(sheet.height));
        sprite->pivot = Vector2(v.value("pivotX", 0.5f), v.value("pivotY", 0.5f));
        if (v.contains("border") && v["border"].is_array() && v["border"].size() == 4) {
            auto& b = v["border"];
            sprite->border =
                Vector4(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>());
        }
        // The lower limit keeps SpriteRenderer::localBounds from dividing by zero.
        if (v.contains("ppu")) sprite->pixelsPerUnit = std::max(1.0f, v.value("ppu", 100.0f));
        // Replaces an earlier sprite or placeholder of that name for new lookups only; whoever
        // holds the old pointer keeps the old sprite.
        into[name] = sprite.get();
        s.storage.push_back(std::move(sprite));
    }
}

const Sprite* Sprites::Find(const std::string& name) {
    EnsureLoaded();
    State& s = state();
    auto it = s.byName.find(name);
    // Get stores its placeholders in the same map, so they are filtered out here; otherwise Has
    // would turn true after a failed Get.
    if (it == s.byName.end() || it->second->placeholder) return nullptr;
    return it->second;
}

const Sprite* Sprites::Resolve(const std::string& ref) {
    const std::size_t slash = ref.find('/');
    if (slash == std::string::npos) return Find(ref);
    const std::string atlas = ref.substr(0, slash);
    const std::string name = ref.substr(slash + 1);
    const std::string art = Files::Combine(Paths::assetsPath(), "art");
    // A description directly in the art folder belongs to the global set, so the prefix is
    // dropped: with art/ui.json present, "ui/ok" finds whichever sprite is registered as "ok".
    if (Files::IsPlainFileName(atlas) && Files::FileExists(Files::Combine(art, atlas + ".json")))
        return Find(name);
    return FindInAtlas(atlas, name);
}

const Sprite* Sprites::Get(const std::string& name) {
    EnsureLoaded();
    State& s = state();
    auto it = s.byName.find(name);
    // Also finds the placeholder of an earlier failure, so a missing name is not resolved again on
    // each call.
    if (it != s.byName.end()) return it->second;
    if (name.find('/') != std::string::npos) {
        // Resolved references have their own map, which keeps them out of Names and saves the file
        // check in Resolve next time.
        auto ref = s.byRef.find(name);
        if (ref != s.byRef.end()) return ref->second;
        if (const Sprite* found = Resolve(name)) {
            s.byRef[name] = const_cast<Sprite*>(found);
            return found;
        }
    }
    if (s.warned.insert(name).second)
        Log::Warning("Sprite \"" + name + "\" not found; drawing a placeholder");
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    // At the default 100 pixels per unit this is a square of one world unit.
    sprite->rect = Rect(0, 0, 100, 100);
    sprite->textureSize = Vector2(100, 100);
    sprite->placeholder = true;
    Sprite* raw = sprite.get();
    s.byName[name] = raw;
    s.storage.push_back(std::move(sprite));
    return raw;
}

// Each call adds a sprite that stays in storage, and no lookup finds it by name. Without a texture
// the rectangle stays empty and the atlas index -1, for which Texture returns 0.
const Sprite* Sprites::Create(Texture2D* texture, const std::string& name) {
    auto sprite = std::make_unique<Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    if (texture) {
        sprite->rect =
            Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        sprite->textureSize =
            Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    const Sprite* raw = sprite.get();
    state().storage.push_back(std::move(sprite));
    return raw;
}

const Sprite* Sprites::Publish(Texture2D* texture, const std::string& name) {
    // The art folder has to be read first, or a later first lookup would load it and could replace
    // the published name.
    EnsureLoaded();
    const Sprite* sprite = Create(texture, name);
    state().byName[name] = const_cast<Sprite*>(sprite);
    return sprite;
}

std::unique_ptr<Texture2D> Sprites::ReadPixels(const std::string& name) {
    const Sprite* sprite = Find(name);
    if (sprite == nullptr) return nullptr;
    State& s = state();
    // Declared out here because source may point to it until the copy is done. An atlas image is
    // decoded from its file on each call, apart from the device's texture.
    Texture2D atlas;
    const Texture2D* source = sprite->texture;
    if (source == nullptr) {
        if (sprite->atlas < 0 || sprite->atlas >= static_cast<int>(s.atlases.size())) return nullptr;
        if (!atlas.LoadFile(s.atlases[sprite->atlas].texturePath)) return nullptr;
        source = &atlas;
    }
    const int x0 = static_cast<int>(sprite->rect.x);
    const int y0 = static_cast<int>(sprite->rect.y);
    const int w = static_cast<int>(sprite->rect.width);
    const int h = static_cast<int>(sprite->rect.height);
    // A rectangle that is empty or reaches outside the image gives null, so the loop below stays
    // within the source.
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > source->width() || y0 + h > source->height())
        return nullptr;
    auto copy = std::make_unique<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            copy->SetPixel(x, y, source->GetPixel(x0 + x, y0 + y));
    copy->Apply();
    return copy;
}

TextureId Sprites::Texture(const Sprite& sprite) {
    if (sprite.texture) return sprite.texture->deviceTexture();
    State& s = state();
    if (sprite.atlas < 0 || sprite.atlas >= static_cast<int>(s.atlases.size())) return 0;
    Atlas& atlas = s.atlases[sprite.atlas];
    // The device first: making the stand-in one starts a new generation.
    RenderDevice& device = RenderDevice::Current();
    atlas.lastFrame = RenderPipeline::framesDrawn();
    atlas.lastTime = Time::realtimeAsDouble();
    // A texture id belongs to one device generation, so a new generation loads the file again. The
    // generation is stored whatever LoadTexture returns, so it is asked once and not at every
    // draw.
    if (atlas.generation != RenderDevice::generation()) {
        atlas.generation = RenderDevice::generation();
        atlas.texture = device.LoadTexture(atlas.texturePath);
    }
    return atlas.texture;
}

std::vector<std::string> Sprites::Names() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (auto& [name, sprite] : state().byName)
        if (!sprite->placeholder) names.push_back(name);
    // The map has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

void Sprites::Release(long long picture, double before) {
    const int generation = RenderDevice::generation();
    for (Atlas& atlas : state().atlases) {
        // An id from another generation is not this device's to destroy.
        if (atlas.generation != generation || !atlas.texture) continue;
        // Either condition keeps the texture. With picture 120 and before 30.0, an atlas last used
        // in frame 118 at 29.0 goes, while one used in frame 120 stays however long ago that was.
        if (atlas.lastFrame >= picture || atlas.lastTime >= before) continue;
        RenderDevice::Current().DestroyTexture(atlas.texture);
        atlas.texture = 0;
        atlas.generation = 0;  // loads again at its next use
    }
}

void Sprites::Reset() {
    State& s = state();
    // Storage is kept: game objects may still point at sprites.
    Redraw::Request();
    // The next lookup reads the art folder again and makes new sprites. The reference and named
    // maps are cleared with the main one, or they would go on handing out the old ones.
    s.loaded = false;
    s.atlases.clear();
    s.byName.clear();
    s.byRef.clear();
    s.named.clear();
    s.warned.clear();
}

}  // namespace engine
