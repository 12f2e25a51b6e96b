/*
 * Checks that the render pipeline draws a frame when the picture changes and skips it when nothing
 * visible did, while game logic keeps running. The fixture builds one small scene, steps it until
 * it is still, and keeps raw pointers to its parts so that a test can change one thing between
 * frames. The helper that counts drawn frames steps the engine and returns how far the pipeline's
 * counter moved, and most tests compare that number with an exact count. Tables of named lambdas
 * run the same check over many kinds of change, rebuilding the engine between cases where a change
 * would carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UIParticleRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorEffect.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Asks for a label every frame, as a frame-rate display does.
struct LabelAsker : Component {
    // The "same label" case assigns this same string again, so the two literals have to stay
    // equal.
    std::string text = "60 fps";
    int updates = 0;
    // Repeats its request every frame even when the text is the same, so each test that expects
    // zero drawn frames also shows that an unchanged label costs none. The counter proves that
    // logic ran in frames that were not drawn.
    void Update() override {
        ++updates;
        Gui::Label(Rect(10, 10, 200, 20), text);
    }
};

// A card in the world, and a canvas with a panel (group, image with an effect, text) over it.
class DrawOnChangeTest : public test::EngineTest {
  protected:
    // The base class goes first because Build creates objects and steps frames, which need a
    // running engine.
    void SetUp() override {
        EngineTest::SetUp();
        Build();
    }

    // A new engine and scene, as a new test would have.
    void Fresh() {
        // From here until Build runs again, the fixture's pointers still refer to the old scene,
        // so nothing in between may use them.
        Engine::Shutdown();
        // Layers are defined through static calls, not through the scene, and the "layers
        // redefined" case changes them; without this reset its list could reach the cases after
        // it.
        SortingLayer::Reset();
        Sprites::Reset();
        RenderDevice::Reset();
        EngineConfig config;
        config.headless = true;
        // Keeps the time step the test was set up with. Tests that turn seconds into frames depend
        // on it, for example 0.25 s being 16 frames at 1/64 s.
        config.fixedStep = options().fixedStep;
        Engine::Init(config);
        Build();
    }

    // Expects an engine with no scene objects yet, and fills in every pointer of the fixture.
    // Image, text and spotlight become children of the panel in that order, so the image starts as
    // the first sibling and moving it last is a real change of order.
    void Build() {
        // Both sprites are 100 by 140, so swapping one for the other changes which part of the
        // texture is shown but not the size of the quad.
        Sprites::AddAtlas(R"({"texture":"none.png","sprites":{"face":{"x":0,"y":0,"w":100,"h":140},
                              "back":{"x":100,"y":0,"w":100,"h":140}}})",
                          ".");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        camera = cam->AddComponent<Camera>();
        card = GameObject::Create("Card");
        sprite = card->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprites::Get("face"));
        GameObject* canvasGo = GameObject::Create<RectTransform>("Canvas");
        canvas = canvasGo->AddComponent<Canvas>();
        panel = GameObject::Create<RectTransform>("Panel", canvasGo->transform());
        group = panel->AddComponent<CanvasGroup>();
        GameObject* imageGo = GameObject::Create<RectTransform>("Image", panel->transform());
        image = imageGo->AddComponent<Image>();
        image->SetSprite(Sprites::Get("back"));
        effect = imageGo->AddComponent<ColorEffect>();
        GameObject* textGo = GameObject::Create<RectTransform>("Text", panel->transform());
        text = textGo->AddComponent<Text>();
        text->SetText("Level 1");
        GameObject* spotGo = GameObject::Create<RectTransform>("Spotlight", panel->transform());
        spotlight = spotGo->AddComponent<SpotlightMask>();
        asker = GameObject::Create("Fps")->AddComponent<LabelAsker>();
        // Lets the new scene draw its first frames here, so that a count taken afterwards starts
        // from a still picture.
        StepFrames(3);
    }

    // Frames drawn over the next `frames` frames.
    static long long Drawn(int frames) {
        // Takes a difference because the counter runs on across calls. The frames really are
        // stepped, so tweens, particles and pending destroys advance while counting.
        long long before = RenderPipeline::framesDrawn();
        StepFrames(frames);
        return RenderPipeline::framesDrawn() - before;
    }
    // The cast is unchecked: pass only objects created with a RectTransform, such as the panel.
    // Inside the fixture this name hides the engine's Rect type.
    static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

  public:
    // Public because the lambdas in the tests reach these through a DrawOnChangeTest reference,
    // which C++ does not allow for protected non-static members from a derived test class. The
    // scene owns the objects; a pointer is stale after its object is destroyed, until Fresh builds
    // a new scene.
    Camera* camera = nullptr;
    GameObject* card = nullptr;
    SpriteRenderer* sprite = nullptr;
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    ColorEffect* effect = nullptr;
    Text* text = nullptr;
    SpotlightMask* spotlight = nullptr;
    LabelAsker* asker = nullptr;
};

TEST_F(DrawOnChangeTest, AStillSceneDrawsNothingWhileItsLogicRuns) {
    // Setup has already stepped some frames, so the count is compared with its value at this
    // point.
    int updates = asker->updates;
    EXPECT_EQ(Drawn(50), 0);
    EXPECT_EQ(asker->updates, updates + 50);
}

// Each change, made between frames, is drawn once; then the scene is still again. A destroy
// takes effect at the end of its frame, so it shows in the frame after.
TEST_F(DrawOnChangeTest, EveryKindOfChangeIsDrawnOnce) {
    struct Case {
        const char* what;
        std::function<void(DrawOnChangeTest&)> change;
    };
    // Some entries call a setter and others assign a member directly, such as flipX or brightness;
    // both ways of changing the scene have to lead to a drawn frame.
    const std::vector<Case> cases = {
        {"card moved", [](DrawOnChangeTest& t) { t.card->transform()->SetLocalPosition(Vector3(1, 0, 0)); }},
        {"card turned",
         [](DrawOnChangeTest& t) { t.card->transform()->SetLocalEulerAngles(Vector3(0, 30, 0)); }},
        {"card scaled", [](DrawOnChangeTest& t) { t.card->transform()->SetLocalScale(Vector3(2, 2, 1)); }},
        {"card hidden", [](DrawOnChangeTest& t) { t.card->SetActive(false); }},
        {"renderer disabled", [](DrawOnChangeTest& t) { t.sprite->SetEnabled(false); }},
        {"sprite swapped", [](DrawOnChangeTest& t) { t.sprite->SetSprite(Sprites::Get("back")); }},
        {"sprite tinted", [](DrawOnChangeTest& t) { t.sprite->SetColor(Color(1, 0, 0, 1)); }},
        {"sprite mirrored", [](DrawOnChangeTest& t) { t.sprite->flipX = true; }},
        {"sorting order", [](DrawOnChangeTest& t) { t.sprite->SetSortingOrder(5); }},
        {"sorting layer", [](DrawOnChangeTest& t) { t.sprite->SetSortingLayerName("Foreground"); }},
        {"layers redefined",
         [](DrawOnChangeTest&) {
             SortingLayer::Define({"Default", "Background"});
         }},
        {"image colour", [](DrawOnChangeTest& t) { t.image->SetColor(Color(0, 1, 0, 1)); }},
        {"image tint", [](DrawOnChangeTest& t) { t.image->SetTint(Color(0.5f, 0.5f, 0.5f, 1)); }},
        {"image sprite", [](DrawOnChangeTest& t) { t.image->SetSprite(Sprites::Get("face")); }},
        {"image fill", [](DrawOnChangeTest& t) { t.image->SetFillAmount(0.5f); }},
        {"image type", [](DrawOnChangeTest& t) { t.image->type = Image::Type::Filled; }},
        {"image fill origin", [](DrawOnChangeTest& t) { t.image->fillOrigin = 2; }},
        {"image aspect kept", [](DrawOnChangeTest& t) { t.image->preserveAspect = true; }},
        {"effect brightness", [](DrawOnChangeTest& t) { t.effect->brightness = 0.3f; }},
        {"effect dissolve", [](DrawOnChangeTest& t) { t.effect->dissolve = 0.5f; }},
        {"text", [](DrawOnChangeTest& t) { t.text->SetText("Level 2"); }},
        {"font size", [](DrawOnChangeTest& t) { t.text->SetFontSize(40); }},
        {"text alignment", [](DrawOnChangeTest& t) { t.text->SetAlignment(TextAnchor::MiddleCenter); }},
        {"group alpha", [](DrawOnChangeTest& t) { t.group->SetAlpha(0.5f); }},
        {"group ignores parents", [](DrawOnChangeTest& t) { t.group->SetIgnoreParentGroups(true); }},
        {"anchored position",
         [](DrawOnChangeTest& t) { t.Rect(t.panel)->SetAnchoredPosition(Vector2(40, 0)); }},
        {"size", [](DrawOnChangeTest& t) { t.Rect(t.panel)->SetSizeDelta(Vector2(300, 200)); }},
        {"anchors",
         [](DrawOnChangeTest& t) { t.Rect(t.panel)->SetAnchors(Vector2::zero(), Vector2::one()); }},
        {"pivot", [](DrawOnChangeTest& t) { t.Rect(t.panel)->SetPivot(Vector2(0, 0)); }},
        {"sibling order", [](DrawOnChangeTest& t) { t.image->transform()->SetAsLastSibling(); }},
        {"reparented", [](DrawOnChangeTest& t) { t.image->transform()->SetParent(t.canvas->transform()); }},
        {"canvas order", [](DrawOnChangeTest& t) { t.canvas->SetSortingOrder(3); }},
        {"canvas mode", [](DrawOnChangeTest& t) { t.canvas->SetRenderMode(RenderMode::WorldSpace); }},
        {"camera size", [](DrawOnChangeTest& t) { t.camera->SetOrthographicSize(3); }},
        {"camera background", [](DrawOnChangeTest& t) { t.camera->SetBackgroundColor(Color(1, 1, 1, 1)); }},
        {"camera moved", [](DrawOnChangeTest& t) { t.camera->transform()->SetPosition(Vector3(2, 0, -10)); }},
        {"image added",
         [](DrawOnChangeTest& t) {
             // The image is given no sprite or colour, so its mere arrival has to cause the frame.
             GameObject::Create<RectTransform>("New", t.panel->transform())->AddComponent<Image>();
         }},
        {"card destroyed", [](DrawOnChangeTest& t) { GameObject::Destroy(t.card); }},
        {"renderer destroyed", [](DrawOnChangeTest& t) { GameObject::Destroy(t.sprite); }},
        {"label text", [](DrawOnChangeTest& t) { t.asker->text = "59 fps"; }},
        {"window resized", [](DrawOnChangeTest&) { Screen::SetResolution(1024, 768); }},
        {"spotlight hole", [](DrawOnChangeTest& t) { t.spotlight->AddCircleHole(Vector2(0, 0), 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each change gets its own scene, since many would hide a later one: a tint on an inactive
        // card, for instance, would show nothing.
        Fresh();
        // Without a still scene first, the one frame counted below could be left over from setup
        // instead of coming from the change.
        ASSERT_EQ(Drawn(5), 0);
        c.change(*this);
        // Two frames are stepped because a destroyed object disappears only in the second. The
        // exact count also fails if a change is drawn twice.
        EXPECT_EQ(Drawn(2), 1);
        EXPECT_EQ(Drawn(5), 0);
    }
}

TEST_F(DrawOnChangeTest, SettingWhatIsAlreadyThereDrawsNothing) {
    struct Case {
        const char* what;
        std::function<void(DrawOnChangeTest&)> change;
    };
    // The literal values repeat what the scene already has, such as "Level 1" and an alpha of 1.
    // If Build changes, these must change with it.
    const std::vector<Case> cases = {
        {"same position",
         [](DrawOnChangeTest& t) {
             t.card->transform()->SetLocalPosition(t.card->transform()->localPosition());
         }},
        {"same rotation",
         [](DrawOnChangeTest& t) {
             t.card->transform()->SetLocalRotation(t.card->transform()->localRotation());
         }},
        {"same colour", [](DrawOnChangeTest& t) { t.image->SetColor(t.image->color()); }},
        {"same sprite", [](DrawOnChangeTest& t) { t.sprite->SetSprite(t.sprite->sprite()); }},
        {"same text", [](DrawOnChangeTest& t) { t.text->SetText("Level 1"); }},
        {"same alpha", [](DrawOnChangeTest& t) { t.group->SetAlpha(1.0f); }},
        {"same fill", [](DrawOnChangeTest& t) { t.image->SetFillAmount(1.0f); }},
        {"same size",
         [](DrawOnChangeTest& t) { t.Rect(t.panel)->SetSizeDelta(t.Rect(t.panel)->sizeDelta()); }},
        {"active again", [](DrawOnChangeTest& t) { t.card->SetActive(true); }},
        {"same label", [](DrawOnChangeTest& t) { t.asker->text = "60 fps"; }},
    };
    // One scene serves all the cases, because none of them is meant to alter it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        EXPECT_EQ(Drawn(3), 0);
    }
}

TEST_F(DrawOnChangeTest, TheFrameAfterAChangeShowsIt) {
    image->SetColor(Color(0, 1, 0, 1));
    Step();
    bool green = false;
    // One pure green vertex is enough, as the image's colour is the only green set in this scene.
    for (const Vertex& v : RenderPipeline::lastFrame().vertices())
        green = green || (v.r == 0 && v.g == 255 && v.b == 0);
    EXPECT_TRUE(green);
}

TEST_F(DrawOnChangeTest, ARunningTweenDrawsEachFrameUntilItEnds) {
    // 0.25 s at 1/64 s a frame: 16 frames of movement.
    Tween::LocalMove(card->transform(), Vector3(3, 0, 0), 0.25f);
    // One frame of slack is allowed within the 16, so the test does not depend on exactly which
    // frame the tween starts or ends in.
    EXPECT_GE(Drawn(16), 15);
    // These frames are not counted: they take in a final movement that falls just after the 16.
    StepFrames(2);
    EXPECT_EQ(Drawn(20), 0);
}

// A looping wiggle in a panel that shows nothing draws no frames; where what it moves may still
// show, it draws every frame. Showing the panel draws it as it is by then.
TEST_F(DrawOnChangeTest, AWiggleInAHiddenPanelDrawsNothingUntilThePanelShows) {
    struct Case {
        const char* what;
        std::function<void(DrawOnChangeTest&)> hide;
        std::function<void(DrawOnChangeTest&)> show;  // null: it still shows, so it draws
    };
    const std::vector<Case> cases = {
        {"panel inactive", [](DrawOnChangeTest& t) { t.panel->SetActive(false); },
         [](DrawOnChangeTest& t) { t.panel->SetActive(true); }},
        {"group transparent", [](DrawOnChangeTest& t) { t.group->SetAlpha(0); },
         [](DrawOnChangeTest& t) { t.group->SetAlpha(1); }},
        {"transparent group disabled", [](DrawOnChangeTest& t) { t.group->SetAlpha(0); },
         [](DrawOnChangeTest& t) { t.group->SetEnabled(false); }},
        {"group faint", [](DrawOnChangeTest& t) { t.group->SetAlpha(0.01f); }, nullptr},
        {"a group below ignores the transparent one",
         [](DrawOnChangeTest& t) {
             // The image's own group opts out of the parent's alpha, so the image stays visible
             // although the panel's group is at 0.
             t.group->SetAlpha(0);
             t.image->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         nullptr},
        {"the camera rides in the transparent panel",
         [](DrawOnChangeTest& t) {
             // The image itself is invisible here, but turning it also turns the camera, which
             // changes how the card in the world appears.
             t.group->SetAlpha(0);
             t.camera->transform()->SetParent(t.image->transform());
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.hide(*this);
        // Hiding the panel is itself a change that gets drawn, so it is drawn before counting
        // begins.
        StepFrames(2);
        // One leg lasts 0.2 s, or 12.8 frames at 1/64 s, so the 20 frames counted below include a
        // turn back. With -1 loops it never ends by itself.
        Tween::LocalRotate(image->transform(), Vector3(0, 0, 10), 0.2f).SetLoops(-1, LoopType::Yoyo);
        if (!c.show) {
            EXPECT_EQ(Drawn(20), 20);
            continue;
        }
        EXPECT_EQ(Drawn(20), 0);
        c.show(*this);
        EXPECT_EQ(Drawn(1), 1);
        // The frame shows the wiggle where it is now: as a fresh walk of the scene draws it.
        DrawList fresh;
        // This is the pipeline's Build, not the fixture's. It walks the scene without stepping
        // time, so the wiggle stays at the angle it had in the frame just shown.
        RenderPipeline::Build(fresh);
        const std::vector<Vertex>& shown = RenderPipeline::lastFrame().vertices();
        // Stops the test on a mismatch, because the loop uses one index for both lists.
        ASSERT_EQ(shown.size(), fresh.vertices().size());
        for (size_t i = 0; i < shown.size(); ++i) {
            // Compared without tolerance: both lists come from the same transforms, so any
            // difference means the shown frame used an old position.
            EXPECT_EQ(shown[i].x, fresh.vertices()[i].x);
            EXPECT_EQ(shown[i].y, fresh.vertices()[i].y);
        }
    }
}

TEST_F(DrawOnChangeTest, LiveParticlesDrawEachFrameAndTheLastOneDyingIsDrawn) {
    GameObject* go = GameObject::Create<RectTransform>("Sparks", panel->transform());
    // Kept inactive while components are added, so that playOnAwake is already off when the object
    // first becomes active.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    // 16 frames at 1/64 s: all three particles are still alive after the 10 frames counted below,
    // and gone after 10 more.
    ps->startLifetime = 0.25f;
    go->AddComponent<UIParticleRenderer>();
    go->SetActive(true);
    StepFrames(2);
    // A particle system with no live particles must not cause drawing by itself.
    ASSERT_EQ(Drawn(5), 0);
    ps->Emit(3);
    EXPECT_EQ(Drawn(10), 10);
    EXPECT_EQ(ps->particleCount(), 3);
    StepFrames(10);
    ASSERT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(Drawn(10), 0);
}

TEST_F(DrawOnChangeTest, NewPixelsOfARunTimeTextureAreDrawn) {
    Texture2D texture(4, 4);
    image->SetSprite(Sprites::Create(&texture, "portrait"));
    // Draws the swap to the new sprite first, so that the counts below concern only the texture's
    // pixels.
    StepFrames(2);
    ASSERT_EQ(Drawn(5), 0);
    texture.SetPixel(0, 0, Color(1, 0, 0, 1));
    EXPECT_EQ(Drawn(3), 0);  // not applied yet: the drawn copy has not changed
    texture.Apply();
    EXPECT_EQ(Drawn(3), 1);
}

}  // namespace
