#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/SoftwareWindow.h"

using namespace engine;

namespace {

// The software window keeps its picture, so a frame redraws only the rect that changed. What it
// then shows must be exactly what drawing the whole frame shows.
class ChangedRegionTest : public test::SoftwareWindowTest {
  protected:
    void SetUp() override {
        SoftwareWindowTest::SetUp();
        OpenWindow(320, 180);
        // An atlas of smooth ramps with soft alpha, so any sampling difference shows.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                Uint8 a = x < 32 ? 255 : static_cast<Uint8>(64 + (x - 32) * 6);
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 8), 128, a);
            }
        ASSERT_EQ(IMG_SavePNG(s, DataFile("ramps.png").c_str()), 0);
        SDL_FreeSurface(s);
        Sprites::Reset();
        Sprites::AddAtlas(R"({"texture":"ramps.png","sprites":{
            "solid":{"x":0,"y":0,"w":32,"h":32,"ppu":10},"soft":{"x":32,"y":0,"w":32,"h":32,"ppu":10}}})",
                          dataDir());
    }

    std::vector<Uint32> Pixels() {
        int w = 0, h = 0;
        device->OutputSize(w, h);
        std::vector<Uint32> out(static_cast<size_t>(w) * h);
        SDL_RenderReadPixels(device->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        return out;
    }

    // Pixels of two pictures of the 320-wide window that differ, outside `mark`.
    static int DifferOutside(const std::vector<Uint32>& a, const std::vector<Uint32>& b, SDL_Rect mark) {
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            SDL_Point p{static_cast<int>(i % 320), static_cast<int>(i / 320)};
            if (a[i] != b[i] && !SDL_PointInRect(&p, &mark)) ++differ;
        }
        return differ;
    }

    SpriteRenderer* Sprite(const char* name, const char* sprite, Vector3 at, int order) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetSortingOrder(order);
        return sr;
    }
};

TEST_F(ChangedRegionTest, APartlyRedrawnFrameShowsWhatAWholeFrameShows) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    // A stretched backdrop under everything, crossing the edge of every changed rect.
    Sprite("Backdrop", "solid", Vector3(0, 0, 5), -1)->transform()->SetLocalScale(Vector3(3.3f, 1.9f, 1));
    SpriteRenderer* mover = Sprite("Mover", "soft", Vector3(-3, 0, 0), 1);
    SpriteRenderer* grower = Sprite("Grower", "soft", Vector3(2, 1, 0), 2);
    SpriteRenderer* turner = Sprite("Turner", "solid", Vector3(1, -2, 0), 3);
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create<RectTransform>("Panel", canvas->transform());
    static_cast<RectTransform*>(panel->transform())->SetSizeDelta(Vector2(400, 200));
    auto* image = panel->AddComponent<engine::Image>();
    image->SetSprite("soft");
    GameObject* label = GameObject::Create<RectTransform>("Label", panel->transform());
    static_cast<RectTransform*>(label->transform())->SetSizeDelta(Vector2(400, 80));
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("0");
    Step();

    for (int frame = 1; frame <= 12; ++frame) {
        SCOPED_TRACE(frame);
        mover->transform()->SetPosition(Vector3(-3 + frame * 0.37f, frame * 0.11f, 0));
        grower->transform()->SetLocalScale(Vector3(1 + frame * 0.07f, 1 + frame * 0.05f, 1));
        turner->transform()->SetLocalEulerAngles(Vector3(0, 0, frame * 9.0f));
        image->SetColor(Color(1, 1 - frame * 0.05f, 1, 1 - frame * 0.03f));
        if (frame % 3 == 0) text->SetText(std::to_string(frame));
        if (frame == 6) mover->SetSprite("solid");
        Step();
        std::vector<Uint32> inPart = Pixels();
        RenderPipeline::RedrawWhole();
        RenderPipeline::RenderFrame();
        EXPECT_TRUE(Pixels() == inPart);
    }
    EXPECT_GE(RenderPipeline::framesDrawnInPart(), 10);
}

// A change in one corner redraws and presents that corner only; the rest keeps its pixels.
TEST_F(ChangedRegionTest, OnlyTheChangedRectIsDrawnAgain) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    SpriteRenderer* left = Sprite("Left", "solid", Vector3(-10, 0, 0), 0);
    Sprite("Right", "solid", Vector3(10, 0, 0), 0);
    StepFrames(2);
    long long part = RenderPipeline::framesDrawnInPart();
    // Paint over the right card behind the renderer's back: a whole frame would repaint it.
    SDL_SetRenderDrawColor(device->sdl(), 255, 0, 255, 255);
    SDL_Rect mark{250, 80, 4, 4};
    SDL_RenderFillRect(device->sdl(), &mark);
    left->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    Step();
    EXPECT_EQ(RenderPipeline::framesDrawnInPart(), part + 1);
    test::ExpectNear(Pixel(251, 81), 255, 0, 255);
}

// Changes at both ends redraw two small rects, not the one spanning the screen between them.
TEST_F(ChangedRegionTest, ChangesFarApartRedrawOnlyTheirOwnRects) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    // 18 pixels a unit: cards 58 pixels wide at x = 52, 160 and 268.
    SpriteRenderer* left = Sprite("Left", "solid", Vector3(-6, 0, 0), 0);
    Sprite("Middle", "solid", Vector3(0, 0, 0), 0);
    SpriteRenderer* right = Sprite("Right", "soft", Vector3(6, 2, 0), 0);
    StepFrames(2);
    long long part = RenderPipeline::framesDrawnInPart();
    // Paint over the middle card behind the renderer's back: one rect over both changes would
    // repaint it.
    SDL_SetRenderDrawColor(device->sdl(), 255, 0, 255, 255);
    SDL_Rect mark{158, 88, 4, 4};
    SDL_RenderFillRect(device->sdl(), &mark);
    left->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    right->transform()->SetLocalEulerAngles(Vector3(0, 0, 20));
    Step();
    EXPECT_EQ(RenderPipeline::framesDrawnInPart(), part + 1);
    test::ExpectNear(Pixel(159, 89), 255, 0, 255);
    // And what the two rects show is what a whole frame shows.
    std::vector<Uint32> inPart = Pixels();
    RenderPipeline::RedrawWhole();
    RenderPipeline::RenderFrame();
    std::vector<Uint32> whole = Pixels();
    for (size_t i = 0; i < whole.size(); ++i)
        if (whole[i] != inPart[i]) {
            int x = static_cast<int>(i % 320), y = static_cast<int>(i / 320);
            ASSERT_TRUE(x >= 156 && x < 164 && y >= 86 && y < 94) << x << "," << y;  // only the mark
        }
}

// A slow drift (a cloud's tenth of a pixel a frame) changes the picture only when an edge
// reaches the next whole pixel: the frames between draw and present nothing, and each frame that
// does shows what a whole frame shows.
TEST_F(ChangedRegionTest, AMoveSmallerThanAPixelDrawsNothingUntilAnEdgeMoves) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    Sprite("Backdrop", "solid", Vector3(0, 0, 5), -1)->transform()->SetLocalScale(Vector3(3.3f, 1.9f, 1));
    SpriteRenderer* cloud = Sprite("Cloud", "soft", Vector3(-3, 0, 0), 1);
    StepFrames(2);
    const float pixel = 1.0f / 18.0f;  // 18 pixels a unit
    int drawn = 0, still = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        SCOPED_TRACE(frame);
        const long long before = RenderPipeline::framesDrawn();
        // Paint a mark on the cloud's far side behind the renderer's back: a frame that draws
        // nothing leaves it.
        SDL_SetRenderDrawColor(device->sdl(), 255, 0, 255, 255);
        SDL_Rect mark{300, 170, 2, 2};
        SDL_RenderFillRect(device->sdl(), &mark);
        cloud->transform()->SetPosition(Vector3(-3 + frame * 0.1f * pixel, 0, 0));
        Step();
        if (RenderPipeline::framesDrawn() == before) {
            ++still;
            test::ExpectNear(Pixel(300, 170), 255, 0, 255);
            continue;
        }
        ++drawn;
        // What the changed rect shows is what a whole frame shows (which paints over the mark).
        std::vector<Uint32> inPart = Pixels();
        RenderPipeline::RedrawWhole();
        RenderPipeline::RenderFrame();
        EXPECT_EQ(DifferOutside(Pixels(), inPart, SDL_Rect{300, 170, 2, 2}), 0);
    }
    // In 30 frames each edge crosses three pixel centres: six frames draw, the rest none.
    EXPECT_GE(drawn, 3);
    EXPECT_LE(drawn, 8);
    EXPECT_GE(still, 22);
}

// A turned quad swaying by less than a pixel keeps the picture it has: frames whose only change
// is such a sway draw nothing, the first move past a pixel redraws it, and a rect
// redrawn for something else shows it where the screen has it. Every drawn frame is what a whole
// frame at the angle last shown draws.
TEST_F(ChangedRegionTest, ATurnedQuadSwayingUnderAPixelKeepsItsPicture) {
    struct Case {
        const char* name;
        bool slider;  // a card sliding under the turned one, so its rect is redrawn every frame
    };
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    Sprite("Backdrop", "solid", Vector3(0, 0, 5), -1)->transform()->SetLocalScale(Vector3(3.3f, 1.9f, 1));
    SpriteRenderer* slider = Sprite("Slider", "soft", Vector3(-4, 0.5f, 0), 1);
    SpriteRenderer* turner = Sprite("Turner", "solid", Vector3(0, 0, 0), 2);
    for (const Case& c : {Case{"alone", false}, Case{"under a redrawn rect", true}}) {
        SCOPED_TRACE(c.name);
        slider->gameObject()->SetActive(c.slider);
        slider->transform()->SetPosition(Vector3(-4, 0.5f, 0));
        const float start = 20;
        turner->transform()->SetLocalEulerAngles(Vector3(0, 0, start));
        StepFrames(2);
        // 3.2 units square at 18 pixels a unit: corners 40.7 pixels from the centre. Each frame
        // turns them 0.22 pixels, so every fifth frame is the first past a pixel.
        const float radius = 1.6f * 18.0f * std::sqrt(2.0f);
        const float step = 0.22f / radius * 57.29578f;
        float shown = start;
        int drawn = 0;
        for (int frame = 1; frame <= 20; ++frame) {
            SCOPED_TRACE(frame);
            const long long before = RenderPipeline::framesDrawn();
            const long long inPartBefore = RenderPipeline::framesDrawnInPart();
            // (Painted past the clip a partly drawn frame leaves on.)
            SDL_RenderSetClipRect(device->sdl(), nullptr);
            SDL_SetRenderDrawColor(device->sdl(), 255, 0, 255, 255);
            SDL_Rect mark{2, 2, 2, 2};
            SDL_RenderFillRect(device->sdl(), &mark);
            const float angle = start + frame * step;
            turner->transform()->SetLocalEulerAngles(Vector3(0, 0, angle));
            if (c.slider) slider->transform()->SetPosition(Vector3(-4 + frame * 0.4f, 0.5f, 0));
            Step();
            const bool past = frame % 5 == 0;
            if (past) shown = angle;
            if (!c.slider) {
                EXPECT_EQ(RenderPipeline::framesDrawn(), before + (past ? 1 : 0));
                EXPECT_EQ(RenderPipeline::framesDrawnInPart(), inPartBefore + (past ? 1 : 0));
            }
            if (RenderPipeline::framesDrawn() == before) {
                test::ExpectNear(Pixel(2, 2), 255, 0, 255);
                continue;
            }
            ++drawn;
            // The mark is far from both: only the changed rect was drawn again.
            test::ExpectNear(Pixel(2, 2), 255, 0, 255);
            std::vector<Uint32> inPart = Pixels();
            turner->transform()->SetLocalEulerAngles(Vector3(0, 0, shown));
            RenderPipeline::RedrawWhole();
            RenderPipeline::RenderFrame();
            EXPECT_EQ(DifferOutside(Pixels(), inPart, SDL_Rect{2, 2, 2, 2}), 0);
            turner->transform()->SetLocalEulerAngles(Vector3(0, 0, angle));
        }
        EXPECT_EQ(drawn, c.slider ? 20 : 4);
    }
}

}  // namespace
