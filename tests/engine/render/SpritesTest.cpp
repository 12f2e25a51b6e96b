#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Sprites are process-wide; start each case from the generated art alone.
class SpritesTest : public test::EngineTest {
  protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        Sprites::Reset();
    }
};

// Card themes share sprite names; each theme is its own atlas, apart from the global set.
TEST_F(SpritesTest, NamedAtlasesKeepTheirOwnSprites) {
    const Sprite* global = Sprites::Find("WildBG");
    const Sprite* theme1 = Sprites::FindInAtlas("cards1", "WildBG");
    const Sprite* theme2 = Sprites::FindInAtlas("cards2", "WildBG");
    ASSERT_NE(global, nullptr);
    ASSERT_NE(theme1, nullptr);
    ASSERT_NE(theme2, nullptr);
    EXPECT_NE(theme1->atlas, global->atlas);
    EXPECT_NE(theme1->atlas, theme2->atlas);
    EXPECT_EQ(Sprites::FindInAtlas("cards1", "WildBG"), theme1);  // read once
    EXPECT_NE(Sprites::FindInAtlas("sales", "0"), nullptr);
    // A theme's sprites do not leak into the global set.
    EXPECT_EQ(Sprites::Find("WildBG"), global);
}

// What draws by name (particles, bouncing cards) takes the references templates write.
TEST_F(SpritesTest, GetResolvesAtlasReferencesLikeTemplates) {
    EXPECT_EQ(Sprites::Get("cards1/WildBG"), Sprites::FindInAtlas("cards1", "WildBG"));
    EXPECT_EQ(Sprites::Get("cards/WildBG"), Sprites::Find("WildBG"));
    EXPECT_FALSE(Sprites::Get("cards1/WildBG")->placeholder);
    EXPECT_TRUE(Sprites::Get("../cards1/WildBG")->placeholder);
    EXPECT_TRUE(Sprites::Get("cards1/NoSuchSprite")->placeholder);
    EXPECT_TRUE(log().Contains("Sprite \"cards1/NoSuchSprite\" not found"));
}

TEST_F(SpritesTest, AnAtlasNameNeverPicksAnotherFile) {
    for (const char* name : {"../cards", "themes/cards1", "", "missing"}) {
        EXPECT_EQ(Sprites::FindInAtlas(name, "WildBG"), nullptr) << name;
    }
    EXPECT_TRUE(log().Contains("Sprite atlas \"missing\" not found"));
    EXPECT_EQ(Sprites::FindInAtlas("cards1", "NoSuchSprite"), nullptr);
}

// Each image is read once, however many descriptions name it; its size comes from its header.
TEST_F(SpritesTest, DescriptionsOfOneImageShareItsTexture) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(image, DataFile("shared.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(image, DataFile("other.png").c_str()), 0);
    SDL_FreeSurface(image);
    Sprites::AddAtlas(R"({"texture":"shared.png","sprites":{"a":{"x":0,"y":0,"w":10,"h":10}}})", dataDir());
    Sprites::AddAtlas(R"({"texture":"shared.png","sprites":{"b":{"x":10,"y":0,"w":10,"h":10}}})", dataDir());
    Sprites::AddAtlas(R"({"texture":"other.png","sprites":{"c":{"x":0,"y":0,"w":10,"h":10}}})", dataDir());
    const Sprite* a = Sprites::Find("a");
    const Sprite* b = Sprites::Find("b");
    const Sprite* c = Sprites::Find("c");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->textureSize, Vector2(30, 20));
    EXPECT_EQ(Sprites::Texture(*a), Sprites::Texture(*b));
    EXPECT_NE(Sprites::Texture(*a), Sprites::Texture(*c));
}

// An atlas spread over sheets: each sprite takes its own sheet's size and texture, a sheet shared
// with another description is still read once, and a sprite naming no sheet is left out.
TEST_F(SpritesTest, AnAtlasOverSeveralSheetsGivesEachSpriteItsOwnSheet) {
    SDL_Surface* first = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* second = SDL_CreateRGBSurfaceWithFormat(0, 16, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SavePNG(first, DataFile("paged.png").c_str()), 0);
    ASSERT_EQ(IMG_SavePNG(second, DataFile("paged-1.png").c_str()), 0);
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    Sprites::AddAtlas(R"({"texture":"paged.png","pages":["paged.png","paged-1.png"],"sprites":{
        "front":{"x":0,"y":0,"w":10,"h":10},
        "back":{"x":2,"y":4,"w":12,"h":50,"page":1},
        "lost":{"x":0,"y":0,"w":4,"h":4,"page":2}}})",
                      dataDir());
    Sprites::AddAtlas(R"({"texture":"paged-1.png","sprites":{"alone":{"x":0,"y":0,"w":8,"h":8}}})",
                      dataDir());
    const Sprite* front = Sprites::Find("front");
    const Sprite* back = Sprites::Find("back");
    const Sprite* alone = Sprites::Find("alone");
    ASSERT_TRUE(front && back && alone);
    EXPECT_EQ(front->textureSize, Vector2(30, 20));
    EXPECT_EQ(back->textureSize, Vector2(16, 64));
    EXPECT_EQ(back->rect, Rect(2, 4, 12, 50));
    EXPECT_NE(Sprites::Texture(*front), Sprites::Texture(*back));
    EXPECT_EQ(Sprites::Texture(*back), Sprites::Texture(*alone));
    EXPECT_EQ(Sprites::Find("lost"), nullptr);
    EXPECT_TRUE(log().Contains("Sprite \"lost\" names no sheet of its atlas"));

    // A sheet's name picks a file like the texture's does.
    Sprites::AddAtlas(R"({"texture":"paged.png","pages":["paged.png","../x.png"],"sprites":{
        "refused":{"x":0,"y":0,"w":4,"h":4}}})",
                      dataDir());
    EXPECT_EQ(Sprites::Find("refused"), nullptr);
    EXPECT_TRUE(log().Contains("Atlas texture name refused: ../x.png"));
}

// Textures of atlases no longer on screen are given back after a few seconds, drawn or not, and
// load again when next drawn; what the picture on screen uses stays however long it stands still.
TEST_F(SpritesTest, AtlasesOffScreenForAWhileGiveTheirTexturesBack) {
    const char* names[] = {"a", "b", "c"};
    for (const char* name : names)
        Sprites::AddAtlas(std::string(R"({"texture":")") + name + R"(.png","sprites":{")" + name +
                              R"(":{"x":0,"y":0,"w":10,"h":10}}})",
                          dataDir());
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(GameObject::Create(names[i]));
        auto* sr = objects.back()->AddComponent<SpriteRenderer>();
        sr->SetSprite(names[i]);
        sr->SetSortingOrder(i);
    }
    // The texture each sprite was drawn with, read from the frame (asking Sprites would be a use).
    auto drawn = [](int batch) { return RenderPipeline::lastFrame().commands().at(batch).texture; };
    Step();
    TextureId a = drawn(0), b = drawn(1), c = drawn(2);
    objects[1]->SetActive(false);
    objects[2]->SetActive(false);
    Advance(2.0);
    objects[2]->SetActive(true);
    Step();
    EXPECT_EQ(drawn(1), c);  // off screen, but not for long
    objects[2]->SetActive(false);
    Advance(5.0);
    objects[1]->SetActive(true);
    Step();
    EXPECT_EQ(drawn(0), a);  // on screen all along
    EXPECT_NE(drawn(1), b);  // given back, then loaded again
}

// A scene left behind gives its atlases back before the next one draws, long before the few
// seconds anything else off screen keeps them, so the two scenes' art never stands side by side:
// what both draw loads again for the new one, and then stays.
TEST_F(SpritesTest, AtlasesOfASceneLeftBehindGoBeforeTheNextDraws) {
    for (const char* name : {"a", "b"})
        Sprites::AddAtlas(std::string(R"({"texture":")") + name + R"(.png","sprites":{")" + name +
                              R"(":{"x":0,"y":0,"w":10,"h":10}}})",
                          dataDir());
    auto show = [](const char* sprite, int order) {
        auto* sr = GameObject::Create(sprite)->AddComponent<SpriteRenderer>();
        sr->SetSprite(sprite);
        sr->SetSortingOrder(order);
    };
    SceneManager::RegisterScene("old", 1, [&] {
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        show("a", 0);
        show("b", 1);
    });
    SceneManager::RegisterScene("new", 2, [&] {
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        show("b", 0);
    });
    auto drawn = [](int batch) { return RenderPipeline::lastFrame().commands().at(batch).texture; };
    SceneManager::LoadScene("old");
    StepFrames(3);
    const TextureId a = drawn(0), b = drawn(1);
    SceneManager::LoadScene("new");
    StepFrames(2);
    ASSERT_EQ(SceneManager::activeSceneName(), "new");
    const TextureId again = drawn(0);
    EXPECT_NE(again, b);
    Advance(0.5);
    EXPECT_EQ(drawn(0), again);
    show("a", 1);
    Step();
    EXPECT_NE(drawn(1), a);  // given back with its scene, then loaded again
}

}  // namespace
