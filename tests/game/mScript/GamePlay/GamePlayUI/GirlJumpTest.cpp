/*
 * Plays the celebration character of the end screen through its whole life: created by the first
 * cheer from an asset bundle, played again by later cheers, and finally moved aside and switched
 * off. The second test takes the bundle away and checks that every later call still works without
 * a character.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Paths.h"
#include "mScript/GamePlay/GamePlayUI/GirlJump.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;

class GirlJumpTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* canvas = GameObject::Create<engine::RectTransform>("EndGame");
        canvas->AddComponent<engine::Canvas>();
        girl =
            GameObject::Create<engine::RectTransform>("Girl", canvas->transform())->AddComponent<GirlJump>();
    }
    // Bundles are unloaded while the engine is still up, so the next test has to load its own.
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(false);
        EngineTest::TearDown();
    }
    GirlJump* girl = nullptr;
};

TEST_F(GirlJumpTest, MadeOnceFromItsBundleThenOnlyPlayed) {
    girl->HideGirl();  // nothing to hide yet
    girl->StartRoutine(girl->StarGross());
    // The routine needs frames to create the character, so nothing is checked straight after
    // starting it.
    StepFrames(2);
    ASSERT_TRUE(girl->Girl);
    EXPECT_TRUE(girl->GirlTransform->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(girl->GirlTransform->localPosition().x, 582.8f);
    EXPECT_FLOAT_EQ(girl->GirlTransform->localPosition().y, 205.0f);
    EXPECT_EQ(girl->Girl->CurrentAnimation(), "newAnimation");
    engine::SkeletonAnimation* first = girl->Girl.get();

    // A second cheer plays again without making another.
    Advance(2.0);
    girl->StartRoutine(girl->StarGirl());
    // The same pointer and a single child show that the second cheer reused the character.
    EXPECT_EQ(girl->Girl.get(), first);
    EXPECT_EQ(girl->transform()->childCount(), 1);
    EXPECT_EQ(girl->Girl->CurrentAnimation(), "newAnimation");
    girl->StarGirl2();
    Advance(0.5);
    EXPECT_EQ(girl->Girl->CurrentAnimation(), "wuruchang");

    girl->HideGirl();
    // Hiding takes time: the character first moves out to x 1500 and is then deactivated.
    Advance(0.7);
    EXPECT_FLOAT_EQ(girl->GirlTransform->localPosition().x, 1500.0f);
    EXPECT_FALSE(girl->GirlTransform->gameObject()->activeSelf());
}

TEST_F(GirlJumpTest, MissingCharacterIsLoggedAndTheEndGoesOn) {
    // A folder that does not exist makes the load fail, which must end in a warning only.
    engine::Paths::SetStreamingAssetsPath(dataDir() + "/nothing-here");
    girl->StartRoutine(girl->StarGross());
    StepFrames(3);
    EXPECT_FALSE(girl->Girl);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Celebration character unavailable"));
    // Both calls run with no character and must simply return.
    girl->StarGirl2();
    girl->HideGirl();
}

}  // namespace
