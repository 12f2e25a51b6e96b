/*
 * Checks how a profile picture is mixed with a rim image, and how FacebookManager logs in, fetches
 * the picture, saves the framed result and offers it as a sprite. The composition tests call
 * Compose directly on generated textures. The manager tests run the whole chain: Login sets the
 * SDK's answers before ReLogin asks for them, and Advance lets enough time pass for them to
 * arrive. The sprite name and the login state are static, so they outlive a single manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture2D.h"
#include "engine/util/Files.h"
#include "mScript/FacebookManager.h"
#include "platform/PlatformSettings.h"
#include "platform/sdk/SocialLogin.h"
#include "tests/support/Harness.h"

namespace {

using engine::Color;
using engine::Texture2D;

// Pixel (x, y) counted from the bottom-left, as the composition counts.
Color At(const Texture2D& t, int x, int y) {
    // Stored rows count from the top: in a 100 px texture, y = 20 is stored row 79.
    return t.GetPixel(x, t.height() - 1 - y);
}

void Put(Texture2D& t, int x, int y, const Color& c) {
    t.SetPixel(x, t.height() - 1 - y, c);
}

// A photo whose pixels name their own column (red) and row (green), in bytes.
std::unique_ptr<Texture2D> CoordinatePhoto(int w, int h) {
    auto t = std::make_unique<Texture2D>(w, h);
    // Coordinates go into single bytes, so a side may be 256 at most for each column and row to
    // keep its own value; the tests go up to 200.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put(*t, x, y, Color::FromBytes(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255));
    return t;
}

std::unique_ptr<Texture2D> ClearRim(int w, int h) {
    auto t = std::make_unique<Texture2D>(w, h);
    // The pixels have a colour although their alpha is 0, so rim colour leaking into the photo
    // would change the compared bytes.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            Put(*t, x, y, Color(0.2f, 0.4f, 0.6f, 0.0f));
    return t;
}

int Byte(float v) {
    // Rounds, because a byte turned into a float can come back slightly below its whole number,
    // and cutting it off would lose one.
    return static_cast<int>(std::lround(v * 255.0f));
}

TEST(PortraitCompose, WideAndTallPhotosAreCentreCroppedIntoTheInside) {
    struct Case {
        int pw, ph;
        // Give the photo column and row expected at an output pixel. The lambdas below capture
        // nothing, which lets them convert to plain function pointers.
        int (*column)(int x);
        int (*row)(int y);
    };
    // For the 200 x 100 photo on the 100 px rim, columns 50 to 149 are used: output x = 21 must
    // show red 71, and x = 79 red 129.
    const Case cases[] = {
        {200, 100, [](int x) { return 50 + x; },
         [](int y) { return y; }},  // a = 2: the middle half of the width
        {100, 200, [](int x) { return x; },
         [](int y) { return 50 + y; }},  // tall: the middle half of the height
        {100, 100, [](int x) { return x; }, [](int y) { return y; }},
    };
    for (const Case& c : cases) {
        auto photo = CoordinatePhoto(c.pw, c.ph);
        auto rim = ClearRim(100, 100);
        auto out = FacebookManager::Compose(*photo, *rim);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->width(), 100);
        // Pixels 21 to 79 are the inside. The rim is clear there, so the photo must come through
        // byte for byte.
        for (int y = 21; y < 80; ++y) {
            for (int x = 21; x < 80; ++x) {
                const Color p = At(*out, x, y);
                ASSERT_EQ(Byte(p.r), c.column(x)) << c.pw << "x" << c.ph << " at " << x << "," << y;
                ASSERT_EQ(Byte(p.g), c.row(y)) << c.pw << "x" << c.ph << " at " << x << "," << y;
            }
        }
    }
}

TEST(PortraitCompose, TheRimCoversThePhotoByItsAlphaAndItsBorderIsCopied) {
    auto photo = std::make_unique<Texture2D>(50, 50);
    // One flat colour, so fitting the 50 px photo to the 100 px rim cannot affect the expected
    // values.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            Put(*photo, x, y, Color(1.0f, 0.0f, 0.0f, 0.6f));
    auto rim = ClearRim(100, 100);
    Put(*rim, 30, 30, Color(0.0f, 0.0f, 1.0f, 0.0f));
    Put(*rim, 31, 30, Color(0.0f, 0.0f, 1.0f, 1.0f));
    Put(*rim, 32, 30, Color(0.0f, 0.0f, 1.0f, 0.5f));
    // Alpha 0.3 tells copying from mixing: a copied pixel keeps 0.3, a mixed one also takes part
    // of the photo's 0.6.
    Put(*rim, 20, 50, Color(0.0f, 1.0f, 0.0f, 0.3f));  // left border: 21 pixels
    Put(*rim, 79, 50, Color(0.0f, 1.0f, 0.0f, 0.3f));  // last inside column
    Put(*rim, 80, 50, Color(0.0f, 1.0f, 0.0f, 0.3f));  // right border: 20 pixels
    Put(*rim, 50, 20, Color(0.0f, 1.0f, 0.0f, 0.3f));
    Put(*rim, 50, 80, Color(0.0f, 1.0f, 0.0f, 0.3f));
    auto out = FacebookManager::Compose(*photo, *rim);
    ASSERT_TRUE(out);
    // Alpha 0: the photo with its own alpha.
    EXPECT_EQ(Byte(At(*out, 30, 30).r), 255);
    EXPECT_EQ(Byte(At(*out, 30, 30).a), Byte(0.6f));
    // Alpha 1: the rim, opaque.
    EXPECT_EQ(Byte(At(*out, 31, 30).b), 255);
    EXPECT_EQ(Byte(At(*out, 31, 30).r), 0);
    EXPECT_EQ(Byte(At(*out, 31, 30).a), 255);
    // Alpha 0.5: alpha 0.25 + 0.5 x 0.6 (to a byte: the rim's alpha is stored as one).
    EXPECT_NEAR(Byte(At(*out, 32, 30).a), Byte(0.25f + 0.5f * 0.6f), 1);
    // The photo's colour is weighted by one minus the rim's alpha alone, 1 x 0.5; its own alpha of
    // 0.6 does not darken it.
    EXPECT_NEAR(Byte(At(*out, 32, 30).r), Byte(0.5f), 1);
    // The border keeps the rim untouched; the inside mixes.
    for (auto [x, y] : {std::pair{20, 50}, std::pair{80, 50}, std::pair{50, 20}, std::pair{50, 80}})
        EXPECT_EQ(Byte(At(*out, x, y).a), Byte(0.3f)) << x << "," << y;
    // Column 79 still mixes: 0.09 + 0.42 = 0.51, about byte 130, where a copy would give about 76.
    EXPECT_NEAR(Byte(At(*out, 79, 50).a), Byte(0.3f * 0.3f + 0.6f * 0.7f), 1);
}

TEST(PortraitCompose, ARimTooSmallForAnInsideIsCopiedAndAnEmptyPhotoIsRefused) {
    // The borders take 21 + 20 = 41 pixels, more than the 30 there are, so no pixel is left for
    // the photo.
    auto rim = ClearRim(30, 30);
    Put(*rim, 10, 10, Color(0.1f, 0.2f, 0.3f, 0.4f));
    auto photo = CoordinatePhoto(60, 60);
    auto out = FacebookManager::Compose(*photo, *rim);
    ASSERT_TRUE(out);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(out->GetPixel(x, y), rim->GetPixel(x, y)) << x << "," << y;
    // One side of 0 is enough for a photo to have no pixels; Compose then returns an empty
    // pointer.
    for (auto [w, h] : {std::pair{0, 50}, std::pair{50, 0}, std::pair{0, 0}}) {
        Texture2D empty(w, h);
        EXPECT_FALSE(FacebookManager::Compose(empty, *rim)) << w << "x" << h;
    }
}

class FacebookManagerTest : public engine::test::EngineTest {
  protected:
    FacebookManager* Make() {
        auto* m = engine::GameObject::Create("FacebookManager")->AddComponent<FacebookManager>();
        // Gives the component its first frame, since tests use what it sets up, such as the rim,
        // right after Make.
        Step();
        return m;
    }
    static void Login(const std::string& result, int w = 200, int h = 200) {
        platform::PlatformSettings::UpdateSdk([&](platform::SdkSettings& s) {
            s.loginResult = result;
            s.pictureWidth = w;
            s.pictureHeight = h;
            // The delay keeps logining visible right after ReLogin, while the 2 s the tests
            // advance leave room for the whole chain.
            s.socialSeconds = 0.25f;
        });
    }
};

TEST_F(FacebookManagerTest, ALoginFramesTheProfilePictureSavesItAndOffersTheSprite) {
    Login("success");
    auto* m = Make();
    ASSERT_TRUE(m->rim);
    EXPECT_EQ(m->rim->width(), 160);
    m->ReLogin();
    EXPECT_TRUE(m->logining);
    Advance(2.0);
    EXPECT_FALSE(m->logining);
    EXPECT_EQ(FacebookManager::FBSprite, FacebookManager::kSpriteName);
    const engine::Sprite* sprite = engine::Sprites::Find(FacebookManager::FBSprite);
    ASSERT_NE(sprite, nullptr);
    // The portrait takes the rim's 160 px, not the 200 px of the picture.
    EXPECT_EQ(sprite->size().x, 160.0f);
    Texture2D saved;
    ASSERT_TRUE(saved.LoadFile(FacebookManager::FBPNGPath()));
    EXPECT_EQ(saved.width(), 160);
    EXPECT_EQ(platform::SocialLogin::Calls(),
              (std::vector<std::string>{"init", "activate", "login:public_profile",
                                        "api:GET /me/picture?type=large"}));
    // The login answer must not be written to the log whole, as that would expose its token.
    EXPECT_FALSE(log().Contains("access_token"));
}

TEST_F(FacebookManagerTest, ADoublePressStartsOneRequestChain) {
    Login("success");
    auto* m = Make();
    m->ReLogin();
    // Comes while logining is still set, so it must add no call. The five calls expected below are
    // four from the first press and one picture request from the third.
    m->ReLogin();
    Advance(2.0);
    m->ReLogin();  // logged in now: straight to the picture
    Advance(1.0);
    EXPECT_EQ(platform::SocialLogin::Calls(),
              (std::vector<std::string>{"init", "activate", "login:public_profile",
                                        "api:GET /me/picture?type=large", "api:GET /me/picture?type=large"}));
}

TEST_F(FacebookManagerTest, ALoginWithoutAUserLogsItsKindWithoutThePayloadAndFreesTheButtons) {
    const struct {
        const char* result;
        const char* logged;
    } cases[] = {{"cancel", "Cancelled Response:\n"},
                 {"error", "Error Response:\nlogin failed"},
                 {"empty", "Empty Response\n"}};
    for (const auto& c : cases) {
        // The login state and the call list live outside the manager, so destroying it does not
        // clear them between cases.
        platform::SocialLogin::Reset();
        Login(c.result);
        auto* m = Make();
        m->ReLogin();
        Advance(2.0);
        EXPECT_FALSE(m->logining) << c.result;
        // The log is not cleared between cases, but the three texts differ, so none can pass on
        // the line of another.
        EXPECT_TRUE(log().Contains(c.logged)) << c.result;
        EXPECT_TRUE(FacebookManager::FBSprite.empty());
        EXPECT_FALSE(engine::Files::FileExists(FacebookManager::FBPNGPath()));
        engine::GameObject::Destroy(m->gameObject());
        Step();
    }
    // One check after the loop covers the three logins, because their lines are all still in the
    // log.
    EXPECT_FALSE(log().Contains("cancelled\":true"));
}

TEST_F(FacebookManagerTest, AnEmptyPictureKeepsTheOldPortraitAndFile) {
    Login("success");
    auto* m = Make();
    m->ReLogin();
    Advance(2.0);
    std::vector<std::uint8_t> before;
    ASSERT_TRUE(engine::Files::ReadAllBytes(FacebookManager::FBPNGPath(), before));
    // A width of 0 leaves no pixels, whatever the height. The user is already logged in, so the
    // next ReLogin goes straight to the picture.
    Login("success", 0, 120);
    m->ReLogin();
    Advance(2.0);
    EXPECT_FALSE(m->logining);
    EXPECT_EQ(FacebookManager::FBSprite, FacebookManager::kSpriteName);
    std::vector<std::uint8_t> after;
    ASSERT_TRUE(engine::Files::ReadAllBytes(FacebookManager::FBPNGPath(), after));
    // Comparing the whole file shows that the refused picture did not replace the saved portrait.
    EXPECT_EQ(after, before);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "The profile picture is empty"));
}

TEST_F(FacebookManagerTest, TheSavedPortraitIsLoadedOnTheNextLaunchAndABrokenOneIsLogged) {
    Texture2D picture(64, 64);
    // Written before Make, because the manager looks for the saved file when it starts.
    ASSERT_TRUE(engine::Files::WriteAllBytes(FacebookManager::FBPNGPath(), picture.EncodeToPNG()));
    Make();
    Step();
    EXPECT_EQ(FacebookManager::FBSprite, FacebookManager::kSpriteName);

    // The name is static and still set from the first manager; without clearing it, the check for
    // an empty name would see the old one.
    FacebookManager::FBSprite.clear();
    ASSERT_TRUE(engine::Files::WriteAllText(FacebookManager::FBPNGPath(), "not a picture"));
    Make();
    Step();
    EXPECT_TRUE(FacebookManager::FBSprite.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Cannot read the saved portrait"));
}

}  // namespace
