#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <initializer_list>

#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlDevice.h"
#include "engine/render/Window.h"
#include "tests/support/Harness.h"

namespace engine::test {

// The software renderer in SDL's offscreen "dummy" display: real pixels without a screen.
class SoftwareWindowTest : public EngineTest {
  protected:
    void OpenWindow(int width, int height) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowOptions options;
        options.driver = "software";
        options.width = width;
        options.height = height;
        ASSERT_TRUE(window.Open(options));
        device = dynamic_cast<SdlDevice*>(&RenderDevice::Current());
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        window.Close();
        unsetenv("SDL_VIDEODRIVER");
        EngineTest::TearDown();
    }

    struct Fill {
        SDL_Rect rect;
        SDL_Color colour;
    };
    // A transparent w x h image with rects of colour.
    TextureId Image(int w, int h, std::initializer_list<Fill> fills) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        for (const Fill& f : fills)
            SDL_FillRect(s, &f.rect, SDL_MapRGBA(s->format, f.colour.r, f.colour.g, f.colour.b, f.colour.a));
        TextureId id = device->CreateTexture(s);
        SDL_FreeSurface(s);
        return id;
    }

    // One frame on a blue ground: `src` of the texture (texels from the top-left) over the screen
    // rect `to` (pixels from the top-left), tinted.
    void Draw(TextureId texture, int texW, int texH, SDL_Rect src, SDL_Rect to, Color tint = Color::white()) {
        int w = 0, h = 0;
        device->OutputSize(w, h);
        DrawList list;
        list.Clear(w, h);
        float x0 = static_cast<float>(to.x), x1 = static_cast<float>(to.x + to.w);
        float y0 = static_cast<float>(h - to.y - to.h),
              y1 = static_cast<float>(h - to.y);  // the list is y up
        Vector2 pts[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        float u0 = static_cast<float>(src.x) / texW, u1 = static_cast<float>(src.x + src.w) / texW;
        float v0 = static_cast<float>(src.y) / texH, v1 = static_cast<float>(src.y + src.h) / texH;
        Vector2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        list.AddQuad(texture, pts, uvs, tint);
        device->BeginFrame(0, 0, 255);
        list.Submit(*device);
        device->EndFrame();
    }

    // What the window shows at (x, y) from the top-left.
    SDL_Color Pixel(int x, int y) {
        Uint32 p = 0;
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(device->sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return SDL_Color{Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255};
    }

    Window window;
    SdlDevice* device = nullptr;
};

inline void ExpectNear(SDL_Color got, int r, int g, int b) {
    EXPECT_NEAR(got.r, r, 2);
    EXPECT_NEAR(got.g, g, 2);
    EXPECT_NEAR(got.b, b, 2);
}

}  // namespace engine::test
