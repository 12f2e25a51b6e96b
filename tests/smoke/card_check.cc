// card_check FILE MIN_PERCENT: exits 0 when at least MIN_PERCENT of the PNG's pixels have the cards'
// face colour (cream white): a dealt table has a dozen face-up cards, an undealt scene none.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: card_check FILE MIN_PERCENT\n");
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
    long face = 0;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = row + x * 4;
            if (p[0] >= 235 && p[1] >= 225 && p[2] >= 200 && p[0] - p[2] <= 60) ++face;
        }
    }
    const double percent = 100.0 * static_cast<double>(face) / (static_cast<double>(s->w) * s->h);
    std::printf("%s: %.1f%% card face colour\n", argv[1], percent);
    SDL_FreeSurface(s);
    return percent >= std::atof(argv[2]) ? 0 : 1;
}
