// Rendering costs: building one frame's draw list (null device), drawing it in a real window with
// SDL's software and OpenGL renderers (run under Xvfb), and 600 frames of a still scene.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SoftwareQuads.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

// Heap allocations, counted so the benchmarks can show a drawn frame makes none.
namespace {
// Atomic because any thread may allocate. Only operator new is counted, so a C library that calls
// malloc directly does not show up.
std::atomic<long long> g_allocations{0};
}  // namespace

// The replacements pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    // Array new is counted as well, since its default version forwards to this operator. Relaxed
    // order is enough because only the total is read.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but operator new must return a valid pointer even for size 0, so
    // one byte is asked for.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form has to release with free too, because the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// Each name is also a sprite name, and with a "b" in front it names the large picture in the
// middle of the card.
const char* kSuits[] = {"heart", "spade", "diamond", "club"};

// The position is local to the parent, so a layer moves, scales and tilts with its card.
void Layer(Transform* parent, const std::string& sprite, int order, Vector3 at) {
    GameObject* go = GameObject::Create(sprite, parent);
    go->transform()->SetLocalPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingOrder(order);
}

// The cast holds because Create<RectTransform> gives the object that kind of transform; a plain
// Create would not.
RectTransform* Ui(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Cards of four sprite layers (some tilted in 3D), a background, and 200 UI elements:
// panels, icons and labels, half of them in a clipped list.
void BuildScene(int cards) {
    // The camera stands at z -10, the cards at 0 and the background at 20, so the background lies
    // behind everything.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    GameObject* bg = GameObject::Create("Background");
    bg->transform()->SetPosition(Vector3(0, 0, 20));
    bg->AddComponent<SpriteRenderer>()->SetSprite("bg2");
    for (int i = 0; i < cards; ++i) {
        GameObject* card = GameObject::Create("Card");
        // Twenty cards to a row, rows going up. Card 47 is in column 7 of row 2, at x = -8 + 7 *
        // 0.85 = -2.05 and y = -4 + 2 * 0.55 = -2.9.
        float x = -8.0f + (i % 20) * 0.85f, y = -4.0f + (i / 20) * 0.55f;
        card->transform()->SetPosition(Vector3(x, y, 0));
        card->transform()->SetLocalScale(Vector3(0.45f, 0.45f, 1));
        if (i % 7 == 0) card->transform()->SetLocalEulerAngles(Vector3(15, 35, 10));
        // This replaces the 3D tilt rather than adding to it, so a card divisible by both 7 and
        // 11, such as 0 or 77, is only turned flat.
        if (i % 11 == 0) card->transform()->SetLocalEulerAngles(Vector3(0, 0, 25));
        std::string suit = kSuits[i % 4];
        bool red = suit == "heart" || suit == "diamond";
        // Each card has a range of four sorting orders to itself, so whole cards stack one over
        // another and their layers never mix. Card 5 uses 20 for its face and 21 for the marks on
        // it; card 6 starts at 24.
        int base = i * 4;
        Layer(card->transform(), "bg", base, Vector3::zero());
        // The rank runs from 1 to 13. Card 5 is a spade, so it is black and its rank sprite is
        // "sb6".
        Layer(card->transform(), (red ? "sr" : "sb") + std::to_string(i % 13 + 1), base + 1,
              Vector3(-0.64f, 1.02f, 0));
        Layer(card->transform(), suit, base + 1, Vector3(-0.64f, 0.54f, 0));
        Layer(card->transform(), "b" + suit, base + 1, Vector3(0.08f, -0.3f, 0));
        card->AddComponent<BoxCollider2D>()->SetSize(Vector2(2, 2.8f));
    }
    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* list = Ui("List", canvas->transform(), Vector2(-700, 0), Vector2(400, 800));
    list->gameObject()->AddComponent<Image>()->SetSprite("PanelDark");
    list->gameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 50; ++i) {
        // The rows step down by 60 from 380 to -2560, far beyond the list's height of 800, so most
        // of them fall outside the mask and exercise the clipping.
        RectTransform* row = Ui("Row", list, Vector2(0, 380 - i * 60), Vector2(360, 56));
        auto* img = row->gameObject()->AddComponent<Image>();
        img->SetSprite("PanelBlue");
        img->type = Image::Type::Sliced;
        auto* t = Ui("Label", row, Vector2(0, 0), Vector2(340, 50))->gameObject()->AddComponent<Text>();
        t->SetText("Item <b>" + std::to_string(i) + "</b>");
        t->SetFontSize(28);
    }
    for (int i = 0; i < 50; ++i) {
        // Ten icons to a row: icon 23 is in column 3 of row 2, at x = -300 + 270 = -30 and y = 300
        // - 180 = 120.
        RectTransform* icon = Ui("Icon", canvas->transform(),
                                 Vector2(-300 + (i % 10) * 90, 300 - (i / 10) * 90), Vector2(80, 80));
        icon->gameObject()->AddComponent<Image>()->SetSprite(i % 2 ? "Coin" : "Star");
        auto* t = Ui("Count", icon, Vector2(0, -30), Vector2(80, 30))->gameObject()->AddComponent<Text>();
        t->SetText(std::to_string(i * 25));
        t->SetFontSize(24);
    }
}

// Owns the engine, the output device and the test scene for one benchmark. If the window cannot
// open, the scene is still built and opened stays false, so a caller that asked for a window must
// check it before drawing. With the null device opened is false as well.
struct Scene {
    explicit Scene(bool window, const char* driver = nullptr, int cards = 300) {
        Engine::Init(EngineConfig{});
        RenderModule::Register();
        if (window) {
            WindowOptions o;
            if (driver) o.driver = driver;
            // With vsync on, presenting would wait for the display and the timings would show its
            // refresh rate.
            o.vsync = false;
            opened = this->window.Open(o);
        } else {
            RenderDevice::Install(std::make_unique<NullDevice>(1280, 720));
        }
        BuildScene(cards);
        // One frame runs here, so first-time start-up and layout work is done before a caller
        // begins timing.
        Engine::Step();
    }
    ~Scene() {
        // The engine goes first, while the window and device still exist for anything its objects
        // release. The device is reset last.
        Engine::Shutdown();
        window.Close();
        RenderDevice::Reset();
    }
    Window window;
    bool opened = false;
};

void BM_BuildDrawList(benchmark::State& state) {
    Scene scene(false);
    DrawList list;
    // The first build lets the list grow to its working size. The allocation count is read after
    // it, so only builds into the reused list are counted.
    RenderPipeline::Build(list);
    long long before = g_allocations.load();
    for (auto _ : state) {
        RenderPipeline::Build(list);
        benchmark::DoNotOptimize(list.quadCount());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["quads"] = list.quadCount();
    state.counters["batches"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// A whole frame drawn and presented (nothing is taken from the frame before).
void Draw(benchmark::State& state, const char* driver) {
    // The benchmark's argument is the number of cards.
    Scene scene(true, driver, static_cast<int>(state.range(0)));
    if (!scene.opened) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    // One full frame is drawn before the count is read, so that allocations made only on the first
    // draw stay out of the average.
    RenderPipeline::RedrawWhole();
    RenderPipeline::RenderFrame();
    long long before = g_allocations.load();
    for (auto _ : state) {
        // Has to be asked for again each time: the scene is still, and without it there would be
        // nothing to draw. The engine is not stepped, so game updates are not part of the figure.
        RenderPipeline::RedrawWhole();
        RenderPipeline::RenderFrame();
        scene.window.PumpEvents();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = RenderDevice::Current().drawCalls();
}

// A frame in which one card slides across the table: where the renderer keeps its picture, only
// the strip the card crosses is drawn again.
void DrawMovingCard(benchmark::State& state, const char* driver) {
    Scene scene(true, driver, static_cast<int>(state.range(0)));
    if (!scene.opened) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    GameObject* card = GameObject::Find("Card");
    Transform* t = card->transform();
    Vector3 start = t->position();
    // Draws the card at its starting place, so the first timed frame already has a picture to
    // build on. RedrawWhole is left out of the loop, since it would hide the saving measured here.
    RenderPipeline::RenderFrame();
    long long before = g_allocations.load();
    long long i = 0;
    for (auto _ : state) {
        // The offset is taken from the fixed start, so rounding errors do not add up. It grows
        // from 0.05 to 4.95 in steps of 0.05; every hundredth frame the card jumps back to the
        // start.
        t->SetPosition(start + Vector3(0.05f * static_cast<float>(++i % 100), 0, 0));
        RenderPipeline::RenderFrame();
        scene.window.PumpEvents();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
void BM_DrawSoftware(benchmark::State& state) {
    Draw(state, "software");
}
void BM_DrawOpenGL(benchmark::State& state) {
    Draw(state, "opengl");
}
void BM_MovingCardSoftware(benchmark::State& state) {
    DrawMovingCard(state, "software");
}
void BM_MovingCardOpenGL(benchmark::State& state) {
    DrawMovingCard(state, "opengl");
}
// 300 cards: the stress scene; 52: a full level's deck.
BENCHMARK(BM_DrawSoftware)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(300)->Arg(52);
// The longer minimum time gives these slow frames enough iterations for a steady average.
BENCHMARK(BM_DrawOpenGL)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(300)->Arg(52);
BENCHMARK(BM_MovingCardSoftware)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(300)->Arg(52);
BENCHMARK(BM_MovingCardOpenGL)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Arg(300)->Arg(52);

// One tree part of the island: a 110 by 80 texel region of a large sheet, leaf-shaped (clear,
// edged and solid texels), drawn a little smaller than its texels and turned by the argument in
// degrees. The figure that matters is the time per pixel covered.
void BM_TurnedQuad(benchmark::State& state) {
    constexpr int kSheetW = 831, kSheetH = 759, kPartX = 400, kPartY = 300, kPartW = 110, kPartH = 80;
    // The sheet around the part is opaque, so the part's clear and half-clear texels are the only
    // ones that need blending.
    std::vector<std::uint32_t> sheet(static_cast<size_t>(kSheetW) * kSheetH, 0xff336699u);
    for (int y = 0; y < kPartH; ++y)
        for (int x = 0; x < kPartW; ++x) {
            // Scales the part to -1 to 1 on both axes, with 0 at its middle.
            const float dx = (x - kPartW / 2.0f) / (kPartW / 2.0f),
                        dy = (y - kPartH / 2.0f) / (kPartH / 2.0f);
            // Squared distance from the middle plus a ripple along x that makes the outline
            // uneven. The corner texel (0, 0) has r = 2 and is clear; the middle one (55, 40) has
            // r of about 0.22 and is solid. Between 0.7 and 0.9 lies the half-clear edge.
            const float r = dx * dx + dy * dy + 0.3f * std::sin(static_cast<float>(x) * 0.7f);
            const std::uint32_t a = r < 0.7f ? 255u : r < 0.9f ? 128u : 0u;
            // Alpha is the top byte. The colour stays the same at every alpha, so it is not
            // premultiplied.
            sheet[static_cast<size_t>(kPartY + y) * kSheetW + kPartX + x] = (a << 24) | 0x2a8c3cu;
        }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_XRGB8888);
    Texels texels{sheet.data(), kSheetW, kSheetH, kSheetW};
    const float angle = static_cast<float>(state.range(0)) * 3.14159265f / 180.0f;
    // Dividing by 1.1 draws the 110 by 80 part at 100 by about 72.7 pixels, so texels and pixels
    // do not line up one to one even before the turn.
    const float c = std::cos(angle), sn = std::sin(angle), w = kPartW / 1.1f, h = kPartH / 1.1f;
    const float corners[4][2] = {{-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}};
    // Texture coordinates are fractions of the whole sheet: u runs from 400/831, about 0.481, to
    // 510/831, about 0.614.
    const float u0 = kPartX / static_cast<float>(kSheetW),
                u1 = (kPartX + kPartW) / static_cast<float>(kSheetW);
    const float v0 = kPartY / static_cast<float>(kSheetH),
                v1 = (kPartY + kPartH) / static_cast<float>(kSheetH);
    // Same order as corners, and the two must be changed together: entry 0 pairs the left edge and
    // larger y with u0 and v1.
    const float uvs[4][2] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        // Turns the corner about the origin, then moves it to the middle of the 1280 by 720
        // target. Even at 60 degrees the quad stays well inside, so nothing is clipped.
        v[i].x = 640 + corners[i][0] * c - corners[i][1] * sn;
        v[i].y = 360 + corners[i][0] * sn + corners[i][1] * c;
        v[i].u = uvs[i][0];
        v[i].v = uvs[i][1];
        v[i].r = v[i].g = v[i].b = v[i].a = 255;
    }
    const SDL_Rect all{0, 0, 1280, 720};
    for (auto _ : state) {
        DrawTurnedQuad(target, all, texels, v);
        // Makes the compiler treat the written pixels as used, so the drawing cannot be dropped.
        benchmark::ClobberMemory();
    }
    // Counts pixels as items, about 7272 per quad, so the time per pixel is the inverse of the
    // reported rate. Pixels under clear texels are included.
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(w * h));
    SDL_FreeSurface(target);
}
BENCHMARK(BM_TurnedQuad)->Unit(benchmark::kMicrosecond)->Arg(5)->Arg(25)->Arg(60);

// Whole frames of a still scene (engine step and layout; after the first frame nothing is drawn);
// peak resident memory afterwards.
void Frames600(benchmark::State& state, const char* driver) {
    for (auto _ : state) {
        // The scene is made and torn down inside the timed loop, so opening the window and
        // building the cards are part of the figure.
        Scene scene(true, driver);
        if (!scene.opened) {
            state.SkipWithError("no display (run under xvfb-run)");
            return;
        }
        for (int i = 0; i < 600; ++i) {
            scene.window.PumpEvents();
            Engine::Step();
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process so far, so
    // benchmarks run earlier in the same process can raise it; run this one alone for a clean
    // figure.
    state.counters["peak_rss_MB"] = usage.ru_maxrss / 1024.0;
}
void BM_Frames600Software(benchmark::State& state) {
    Frames600(state, "software");
}
void BM_Frames600OpenGL(benchmark::State& state) {
    Frames600(state, "opengl");
}
// One iteration is already 600 frames, and the reported time is for all of them together.
BENCHMARK(BM_Frames600Software)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Frames600OpenGL)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
