// png_check FILE WIDTH HEIGHT MIN_COLOURS: exits 0 when the PNG has that size and at least that
// many distinct colours (a blank or half-drawn window has few).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT MIN_COLOURS\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 1;
    int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
    size_t minColours = static_cast<size_t>(std::atol(argv[4]));
    std::unordered_set<Uint32> colours;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + x * 4;
            colours.insert((Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2]);
        }
    }
    std::printf("%s: %dx%d, %zu colours\n", argv[1], s->w, s->h, colours.size());
    bool ok = s->w == wantW && s->h == wantH && colours.size() >= minColours;
    SDL_FreeSurface(s);
    return ok ? 0 : 1;
}
