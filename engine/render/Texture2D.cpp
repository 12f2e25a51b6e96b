/*
 * Holds an image as RGBA pixels, as PNG bytes, or for a while as both, and makes a device texture
 * from either when drawing asks for one. A readable image keeps its pixels and an empty _png; one
 * only drawn keeps the PNG and gives up its pixels after the upload. SetPixel changes memory
 * alone, so Apply must follow to mark the texture stale, and the next deviceTexture call replaces
 * it.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/core/Redraw.h"
#include "engine/render/ImageShrink.h"
#include "engine/render/RenderDevice.h"
#include "engine/util/Files.h"

namespace engine {

// _rgba is sized from _w and _h, so those must stay declared before it. A negative size counts as
// 0, and pixels start as transparent black.
Texture2D::Texture2D(int width, int height)
    : _w(width > 0 ? width : 0), _h(height > 0 ? height : 0), _rgba(static_cast<size_t>(_w) * _h * 4, 0) {}

Texture2D::~Texture2D() {
    // An id made under another generation is not the current device's to destroy.
    if (_texture && _textureGeneration == RenderDevice::generation())
        RenderDevice::Current().DestroyTexture(_texture);
}

void Texture2D::Apply() {
    _dirty = true;
    Redraw::Request();
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _w || y >= _h || !isReadable()) return Color::clear();
    // Four bytes a pixel, row after row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const uint8_t* p = &_rgba[(static_cast<size_t>(y) * _w + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= _w || y >= _h || !isReadable()) return;
    uint8_t* p = &_rgba[(static_cast<size_t>(y) * _w + x) * 4];
    // Clamped first so the result fits a byte, then rounded to the nearest: 0.5 gives 127.5 and so
    // 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    p[0] = byte(c.r);
    p[1] = byte(c.g);
    p[2] = byte(c.b);
    p[3] = byte(c.a);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& png, bool markNonReadable) {
    // Only drawn: straight to the device at its drawn size where it can, so the full-size pixels
    // never exist.
    int w = 0, h = 0;
    if (markNonReadable && ImageShrink::PngSize(png, w, h)) {
        RenderDevice& device = RenderDevice::Current();
        if (const TextureId texture = device.LoadImageTexture(png)) {
            // The old texture goes only once the new one exists; a refusal by the device falls
            // through to Decode with nothing lost.
            if (_texture && _textureGeneration == RenderDevice::generation()) device.DestroyTexture(_texture);
            _w = w;
            _h = h;
            // Swapping with an empty vector frees the memory, where clear() would keep the
            // capacity.
            std::vector<uint8_t>().swap(_rgba);
            _png = png;
            _texture = texture;
            _textureGeneration = RenderDevice::generation();
            _dirty = false;
            Redraw::Request();
            return true;
        }
    }
    // Decode touches the members only when it succeeds, so the old image is still whole on this
    // return.
    if (!Decode(png)) return false;
    if (markNonReadable) {
        _png = png;
    } else {
        _png.clear();
    }
    Apply();
    return true;
}

bool Texture2D::Decode(const std::vector<uint8_t>& png) {
    if (png.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) return false;
    // The 1 has SDL_image close the stream, on failure too.
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!loaded) return false;
    // Straight into our pixels where SDL can (no palette, no colour key), else through a copy.
    SDL_Surface* from = loaded;
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) || SDL_HasColorKey(loaded) == SDL_TRUE) {
        from = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!from) return false;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(from->w) * from->h * 4);
    if (SDL_MUSTLOCK(from)) SDL_LockSurface(from);
    // The pitch of the surface may include padding, while our rows are packed at exactly w * 4
    // bytes.
    bool ok = SDL_ConvertPixels(from->w, from->h, from->format->format, from->pixels, from->pitch,
                                SDL_PIXELFORMAT_RGBA32, rgba.data(), from->w * 4) == 0;
    if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
    const int w = from->w, h = from->h;
    SDL_FreeSurface(from);
    if (!ok) return false;
    _w = w;
    _h = h;
    _rgba = std::move(rgba);
    return true;
}

bool Texture2D::LoadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    return Files::ReadAllBytes(path, bytes) && LoadImage(bytes);
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<uint8_t> out;
    if (_w == 0 || _h == 0 || !isReadable()) return out;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_rgba.data()), _w, _h, 32,
                                                        _w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return out;
    // Written to a growing memory stream, then copied out.
    SDL_RWops* rw = SDL_AllocRW();
    struct Sink {
        std::vector<uint8_t>* bytes;
    } sink{&out};
    rw->hidden.unknown.data1 = &sink;
    // SDL expects the number of objects written, not bytes, hence n.
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t n) -> size_t {
        auto* k = static_cast<Sink*>(ctx->hidden.unknown.data1);
        const auto* b = static_cast<const uint8_t*>(p);
        k->bytes->insert(k->bytes->end(), b, b + size * n);
        return n;
    };
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The 1 closes the stream, which runs the close above and frees rw. A failed save may already
    // have written some bytes, so they are cleared.
    if (IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    SDL_FreeSurface(s);
    return out;
}

// The zero id alone makes deviceTexture build again; _dirty need not change.
void Texture2D::ReleaseDeviceTexture() {
    if (_texture && _textureGeneration == RenderDevice::generation())
        RenderDevice::Current().DestroyTexture(_texture);
    _texture = 0;
}

TextureId Texture2D::deviceTexture() {
    // The device first: making the stand-in one starts a new generation.
    RenderDevice& device = RenderDevice::Current();
    int generation = RenderDevice::generation();
    if (!_dirty && _texture && _textureGeneration == generation) return _texture;
    if (_texture && _textureGeneration == generation) device.DestroyTexture(_texture);
    _texture = 0;
    // Pixels given back after the last upload are made again from the PNG.
    if (!isReadable() && _rgba.empty()) {
        // The device gets the PNG first, as Decode brings back the full-size pixels.
        if ((_texture = device.LoadImageTexture(_png))) {
            _textureGeneration = generation;
            _dirty = false;
            return _texture;
        }
        // A size of 0 skips the upload below, so the result is texture 0.
        if (!Decode(_png)) _w = _h = 0;
    }
    if (_w > 0 && _h > 0) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(_rgba.data(), _w, _h, 32, _w * 4, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            // A picture only drawn is an image file's: the device may keep it at its drawn size.
            _texture = isReadable() ? device.CreateTexture(s) : device.CreateImageTexture(s);
            SDL_FreeSurface(s);
        }
    }
    _textureGeneration = generation;
    _dirty = false;
    // Dropped even if the upload failed: the next call finds no texture and starts again from the
    // PNG.
    if (!isReadable()) std::vector<uint8_t>().swap(_rgba);
    return _texture;
}

}  // namespace engine
