/*
 * Shrinks images by repeated halving, either on SDL surfaces in memory or on PNG rows as they are
 * decoded. The PNG path reads the header, settles the target size, asks begin, then builds a chain
 * of Stages, each pushing its finished rows into the next and the last one into the caller's sink.
 * Both paths take their sizes from Target and Steps, and Stage repeats SDL's arithmetic to give
 * the same pixels. A libpng error jumps back into ReadHeader or ReadRows, which return false, and
 * PngFile releases what was opened.
 */
#include "engine/render/ImageShrink.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Size {
    int w, h;
};

// Rounds to the nearest pixel but never below 1, so 1000x3 at 0.1 gives 100x1.
Size Target(int w, int h, float scale) {
    return {std::max(1, static_cast<int>(std::lround(w * scale))),
            std::max(1, static_cast<int>(std::lround(h * scale)))};
}

// The sizes the image passes through on its way down.
std::vector<Size> Steps(Size from, Size to) {
    std::vector<Size> steps;
    while (from.w != to.w || from.h != to.h) {
        // Odd sizes round up and each axis stops at its own target: 100x40 down to 30x30 goes
        // through 50x30, then 30x30.
        from = {std::max(to.w, (from.w + 1) / 2), std::max(to.h, (from.h + 1) / 2)};
        steps.push_back(from);
    }
    return steps;
}

// SDL_SoftStretchLinear's sampling along one axis: 16.16 fixed point from the first pixel's centre,
// weights of 7 bits, and edge pixels that take the outermost source pixel alone.
struct Axis {
    int start = 0, step = 0, firstPad = 0, lastPad = 0;

    Axis(int src, int dst) {
        // 4 pixels to 2 gives a step of 2.0 and a start of 0.5, so output 0 mixes pixels 0 and 1
        // equally and output 1 mixes pixels 2 and 3.
        step = static_cast<int>((static_cast<std::uint32_t>(src) << 16) / static_cast<std::uint32_t>(dst));
        start = static_cast<int>((static_cast<std::int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
        int fp = start;
        for (int i = 0; i < dst; ++i, fp += step) {
            // A position before pixel 0, or with no pixel after it, would reach outside the
            // source, so it counts as padding. With src equal to dst the last output is padding
            // and the axis is a plain copy.
            if (fp < 0)
                ++firstPad;
            else if (static_cast<int>(static_cast<std::uint32_t>(fp) >> 16) > src - 2)
                ++lastPad;
        }
    }
    // The two source pixels output pixel i mixes and the weight of the second (of 128).
    struct Tap {
        int a, b, weight;
    };
    // fp must be output i's own position, though the padded ends ignore it. Its bits 9 to 15 are
    // the weight, so a fraction of 0.5 gives 64.
    Tap At(int i, int fp, int src, int dst) const {
        if (i < firstPad) return {0, 0, 0};
        if (i > dst - 1 - lastPad) return {src - 1, src - 1, 0};
        const int index = static_cast<int>(static_cast<std::uint32_t>(fp) >> 16);
        return {index, index + 1, static_cast<int>((static_cast<std::uint32_t>(fp) >> 9) & 127)};
    }
};

// Takes source rows in order and hands on each shrunk row as soon as its two source rows are in.
class Stage {
  public:
    using Sink = void (*)(void* to, int row, const std::uint8_t* pixels);

    Stage(Size src, Size dst, Sink sink, void* to)
        : _src(src), _dst(dst), _rows(src.h, dst.h), _fp(_rows.start), _sink(sink), _to(to) {
        const Axis columns(src.w, dst.w);
        _taps.reserve(static_cast<std::size_t>(dst.w));
        // Starts at the first unpadded column, and the loop moves on only between the pads, where
        // At uses fp.
        int fp = columns.start + columns.firstPad * columns.step;
        for (int x = 0; x < dst.w; ++x) {
            const bool middle = x >= columns.firstPad && x <= dst.w - 1 - columns.lastPad;
            _taps.push_back(columns.At(x, fp, src.w, dst.w));
            if (middle) fp += columns.step;
        }
        const std::size_t bytes = static_cast<std::size_t>(src.w) * 4;
        _previous.resize(bytes);
        _current.resize(bytes);
        _out.resize(static_cast<std::size_t>(dst.w) * 4);
    }

    // Shrinking 4 rows to 2, row 1 releases output 0 and row 3 output 1; rows 0 and 2 release
    // nothing.
    void Push(const std::uint8_t* row) {
        // The swap turns the last row into the previous one without copying it.
        std::swap(_previous, _current);
        std::memcpy(_current.data(), row, _current.size());
        const int last = _received++;
        while (_next < _dst.h) {
            const Axis::Tap t = _rows.At(_next, _fp, _src.h, _dst.h);
            if (t.b > last) break;
            Mix(Row(t.a, last), Row(t.b, last), t.weight);
            // The next Mix overwrites _out, so the sink must use or copy the pixels before it
            // returns.
            _sink(_to, _next, _out.data());
            ++_next;
            _fp += _rows.step;
        }
    }

  private:
    // A tap's two rows are neighbours and its output leaves as soon as the second arrives, so a
    // row other than the last is the one just before it.
    const std::uint8_t* Row(int y, int last) const { return y == last ? _current.data() : _previous.data(); }

    // Vertical first, kept at 14 bits, then horizontal, rounded down once: the order and
    // precision of SDL's SSE2 path.
    void Mix(const std::uint8_t* top, const std::uint8_t* bottom, int down) {
        const int up = 128 - down;
        std::uint8_t* out = _out.data();
        for (const Axis::Tap& t : _taps) {
            const int left = 128 - t.weight, right = t.weight;
            const std::uint8_t* a0 = top + t.a * 4;
            const std::uint8_t* a1 = bottom + t.a * 4;
            const std::uint8_t* b0 = top + t.b * 4;
            const std::uint8_t* b1 = bottom + t.b * 4;
            for (int c = 0; c < 4; ++c) {
                // Each pair of weights sums to 128, so the products are scaled by 128 * 128 =
                // 2^14, which the shift removes. Pixels 10, 20 above 30, 40 at equal weights give
                // 25.
                const int va = a0[c] * up + a1[c] * down;
                const int vb = b0[c] * up + b1[c] * down;
                *out++ = static_cast<std::uint8_t>(std::min(255, (va * left + vb * right) >> 14));
            }
        }
    }

    Size _src, _dst;
    Axis _rows;
    int _fp;
    std::vector<Axis::Tap> _taps;
    std::vector<std::uint8_t> _previous, _current, _out;
    int _received = 0, _next = 0;
    Sink _sink;
    void* _to;
};

void Quiet(png_structp, png_const_charp) {}
// libpng's error handler must not return. The jump lands at the setjmp made last, so each reading
// function sets its own while its frame is live.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// A PNG read from a file or from bytes in memory, past its signature.
struct PngFile {
    std::FILE* file = nullptr;
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0, offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Runs on every return from the loaders, so their early exits need no cleanup of their own.
    ~PngFile() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* f = static_cast<PngFile*>(png_get_io_ptr(png));
    // offset never passes size, so the subtraction cannot wrap, and png_error does not come back
    // here.
    if (count > f->size - f->offset) png_error(png, "truncated");
    std::memcpy(out, f->bytes + f->offset, count);
    f->offset += count;
}

// Only C frames lie between these setjmps and libpng's longjmp.
bool ReadHeader(PngFile& f, png_uint_32& w, png_uint_32& h) {
    if (setjmp(png_jmpbuf(f.png))) return false;
    if (f.file)
        png_init_io(f.png, f.file);
    else
        png_set_read_fn(f.png, &f, ReadBytes);
    // The loaders have already consumed and checked the 8 signature bytes.
    png_set_sig_bytes(f.png, 8);
    png_read_info(f.png, f.info);
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(f.png, f.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    // Interlaced images arrive in several passes instead of finished rows from the top, which a
    // Stage could not take.
    if (depth != 8 || interlace != PNG_INTERLACE_NONE || png_get_valid(f.png, f.info, PNG_INFO_tRNS) != 0 ||
        (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGBA))
        return false;
    // RGB gets an opaque fourth byte so the stages see 4 bytes per pixel. This must precede the
    // update for the row size to include it.
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(f.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(f.png, f.info);
    return png_get_rowbytes(f.png, f.info) == static_cast<png_size_t>(w) * 4;
}

// The setjmp sits here rather than in ReadPng, whose vectors and stages are then destroyed by a
// normal return. An error halfway gives false after earlier rows have already reached the sink.
bool ReadRows(PngFile& f, std::uint8_t* row, int h, Stage* first) {
    if (setjmp(png_jmpbuf(f.png))) return false;
    for (int y = 0; y < h; ++y) {
        png_read_row(f.png, row, nullptr);
        first->Push(row);
    }
    return true;
}

bool ReadPng(PngFile& f, float scale, const ImageShrink::RowsBegin& begin, const ImageShrink::RowSink& row) {
    f.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Quiet);
    if (!f.png) return false;
    f.info = png_create_info_struct(f.png);
    if (!f.info) return false;
    png_uint_32 w = 0, h = 0;
    if (!ReadHeader(f, w, h) || w == 0 || h == 0 || w > 0xFFFF || h > 0xFFFF) return false;
    const Size from{static_cast<int>(w), static_cast<int>(h)};
    const Size to = Target(from.w, from.h, scale);
    // Past this check at least one side shrinks, so Steps is not empty and stages.front() exists.
    if (to.w >= from.w && to.h >= from.h) return false;
    if (!begin(to.w, to.h)) return false;

    // Stage::Sink is a plain function pointer, so the caller's std::function travels behind the
    // void pointer.
    struct Caller {
        const ImageShrink::RowSink& row;
    } caller{row};
    const auto intoCaller = [](void* to, int y, const std::uint8_t* pixels) {
        static_cast<Caller*>(to)->row(y, pixels);
    };
    const auto intoStage = [](void* to, int, const std::uint8_t* pixels) {
        static_cast<Stage*>(to)->Push(pixels);
    };
    // Built from the last step back, so each stage knows where its rows go.
    const std::vector<Size> steps = Steps(from, to);
    std::vector<std::unique_ptr<Stage>> stages(steps.size());
    for (std::size_t i = steps.size(); i-- > 0;) {
        const Size src = i == 0 ? from : steps[i - 1];
        stages[i] = i + 1 == steps.size()
                        ? std::make_unique<Stage>(src, steps[i], intoCaller, &caller)
                        : std::make_unique<Stage>(src, steps[i], intoStage, stages[i + 1].get());
    }
    std::vector<std::uint8_t> line(static_cast<std::size_t>(from.w) * 4);
    return ReadRows(f, line.data(), from.h, stages.front().get());
}

}  // namespace

// Null means a conversion or a step failed; an owned image has been freed by then too. The result
// may be the image itself, which must not be freed twice.
SDL_Surface* ImageShrink::Shrink(SDL_Surface* image, float scale, bool owned) {
    const Size to = Target(image->w, image->h, scale);
    if (to.w >= image->w && to.h >= image->h) return image;
    // Intermediate surfaces are always freed, the caller's image only when owned.
    auto done = [&](SDL_Surface* s) {
        if (owned || s != image) SDL_FreeSurface(s);
    };
    SDL_Surface* current = image;
    // SDL_SoftStretchLinear works on 32-bit surfaces of one format, so others are converted first.
    if (current->format->BytesPerPixel != 4 || SDL_ISPIXELFORMAT_INDEXED(current->format->format)) {
        current = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
        done(image);
        if (!current) return nullptr;
    }
    for (const Size& step : Steps({current->w, current->h}, to)) {
        SDL_Surface* next = SDL_CreateRGBSurfaceWithFormat(0, step.w, step.h, 32, current->format->format);
        if (next && SDL_SoftStretchLinear(current, nullptr, next, nullptr) != 0) {
            SDL_FreeSurface(next);
            next = nullptr;
        }
        done(current);
        current = next;
        if (!current) break;
    }
    return current;
}

bool ImageShrink::LoadPngRows(const std::string& path, float scale, const ImageShrink::RowsBegin& begin,
                              const ImageShrink::RowSink& row) {
    PngFile f;
    f.file = std::fopen(path.c_str(), "rb");
    if (!f.file) return false;
    png_byte signature[8];
    // Reading the signature leaves the file at byte 8, where ReadHeader carries on.
    if (std::fread(signature, 1, 8, f.file) != 8 || png_sig_cmp(signature, 0, 8) != 0) return false;
    return ReadPng(f, scale, begin, row);
}

bool ImageShrink::LoadPngRows(const std::vector<std::uint8_t>& png, float scale,
                              const ImageShrink::RowsBegin& begin, const ImageShrink::RowSink& row) {
    if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return false;
    PngFile f;
    // The bytes are borrowed, and offset 8 matches where the file loader stands after its
    // signature check.
    f.bytes = png.data();
    f.size = png.size();
    f.offset = 8;
    return ReadPng(f, scale, begin, row);
}

// w and h stay untouched on false. Depth and colour type are not looked at, so LoadPngRows may
// still refuse a PNG accepted here.
bool ImageShrink::PngSize(const std::vector<std::uint8_t>& png, int& w, int& h) {
    // The header chunk comes first: its length, "IHDR", then width and height, big-endian.
    if (png.size() < 24 || png_sig_cmp(png.data(), 0, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0)
        return false;
    // Bytes 00 00 05 00 read as 1280.
    auto be = [&](std::size_t at) {
        return (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) |
               (std::uint32_t(png[at + 2]) << 8) | png[at + 3];
    };
    const std::uint32_t width = be(16), height = be(20);
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

}  // namespace engine
