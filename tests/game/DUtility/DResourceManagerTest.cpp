/*
 * Checks which shop window the resource manager builds, how it dresses the map character for each
 * scene type, and how long it holds the tutorial bundle. SetUp replaces the window templates with
 * factories that count their calls in made, and creates the player record and scene transitor
 * before the manager. The tests then change the player record or the scene type and look at the
 * resulting objects.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "mScript/DUtility/DResourceManager.h"
#include "mScript/FacebookManager.h"
#include "mScript/GamePlay/Character/MainCharacter.h"
#include "mScript/Level/SceneTransitor.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/ShopUI.h"
#include "tests/support/Harness.h"

namespace {

class DResourceManagerTest : public engine::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"shopui", "shopui_new", "cardhintmanager"}) {
            const std::string n = name;
            engine::Templates::Register(n, [n, this](engine::Transform* parent) {
                // A missing key starts at 0, so made holds only the names that were built or asked
                // about.
                ++made[n];
                engine::GameObject* go = engine::GameObject::Create(n, parent);
                // Both shop templates need a ShopUI component, while the card hint object stays
                // bare.
                if (n != "cardhintmanager") go->AddComponent<ShopUI>();
                return go;
            });
        }
        auto* records = engine::GameObject::Create("Records");
        status = records->AddComponent<PlayerStatusData>();
        records->AddComponent<SceneTransitor>();
        resources = engine::GameObject::Create("Resources")->AddComponent<DUtility::DResourceManager>();
        // The character sits under the manager's own transform and is handed over by the
        // assignment to MainCharacter below.
        auto* figure = engine::GameObject::Create("MainCharacter", resources->transform());
        auto* character = figure->AddComponent<MainCharacter>();
        character->Portrait = engine::GameObject::Create("Portrait", figure->transform())
                                  ->AddComponent<engine::SpriteRenderer>();
        character->Hat =
            engine::GameObject::Create("Hat", figure->transform())->AddComponent<engine::SpriteRenderer>();
        resources->MainCharacter = character;
        // One frame lets the new components start before a test uses them.
        Step();
    }

    PlayerStatusData* status = nullptr;
    DUtility::DResourceManager* resources = nullptr;
    std::map<std::string, int> made;
};

// Mode 2 builds shopui_new and the other three modes build shopui. A second request must find the
// window that is already there.
TEST_F(DResourceManagerTest, StoreWindowByShopModeAndReused) {
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        made.clear();
        // Removes the previous mode's window, which would otherwise be reused and leave made
        // empty.
        for (const char* n : {"shopui", "shopui_new"})
            if (auto* go = engine::GameObject::Find(n)) engine::GameObject::Destroy(go);
        Step();
        status->shopMode = mode;
        resources->StartRoutine(resources->LoadShopUI(false, ItemType::Coin));
        Step();
        EXPECT_EQ(made[mode == 2 ? "shopui_new" : "shopui"], 1);
        // If the wrong window had been built, the lookup above would have added the expected name
        // with 0, making two entries here.
        EXPECT_EQ(made.size(), 1u);
        resources->StartRoutine(resources->LoadShopUI(true, ItemType::Coin));
        EXPECT_EQ(made.size(), 1u);
        EXPECT_EQ(made.begin()->second, 1);
    }
}

// Each case goes through area, world and level in turn. The character is visible in the first two
// and hidden in a level, and the next case's area must bring it back.
TEST_F(DResourceManagerTest, MapCharacterFollowsTheScene) {
    struct Case {
        const char* portrait;
        const char* fb;
        bool hat;
        const char* expect;
    };
    // FBSprite replaces the portrait only where needHat is set: the second case shows FB, the
    // third keeps portrait 7 although FBSprite is filled.
    const Case cases[] = {
        {"53", "", false, "53"},
        {"53", "FB", true, "FB"},
        {"7", "FB", false, "7"},
    };
    auto* transitor = SceneTransitor::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portrait);
        status->CurrentPortraitName = c.portrait;
        status->needHat = c.hat;
        FacebookManager::FBSprite = c.fb;
        // The type is changed first and the settings are updated afterwards, so the update already
        // sees the new scene type.
        transitor->ChangeType(SceneType::AreaType);
        transitor->UpdateGlobalSettings();
        MainCharacter* character = resources->GetMainCharacter();
        ASSERT_NE(character, nullptr);
        EXPECT_EQ(character->Portrait->sprite()->name, c.expect);
        EXPECT_EQ(character->Hat->gameObject()->activeSelf(), c.hat);
        EXPECT_TRUE(character->gameObject()->activeSelf());
        transitor->ChangeType(SceneType::WorldType);
        transitor->UpdateGlobalSettings();
        EXPECT_TRUE(character->gameObject()->activeSelf());
        EXPECT_EQ(character->Portrait->sprite()->name, c.expect);
        transitor->ChangeType(SceneType::LevelType);
        transitor->UpdateGlobalSettings();
        EXPECT_FALSE(character->gameObject()->activeSelf());
    }
}

TEST_F(DResourceManagerTest, CardHintsOpenTheTutorialBundleOnce) {
    auto* first = resources->GetCardHintManager();
    // A copy taken after the first call, to show that the second call keeps the same bundle and
    // does not open another.
    auto bundle = resources->_tutorialAssetBundle;
    auto* second = resources->GetCardHintManager();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(resources->_tutorialAssetBundle, bundle);
    // The hint objects themselves are not shared: each call makes a new one from the template.
    EXPECT_EQ(made["cardhintmanager"], 2);
    resources->OnStageChange();
    // A stage change drops the manager's hold on the bundle.
    EXPECT_FALSE(resources->_tutorialAssetBundle);
}

TEST_F(DResourceManagerTest, ASecondManagerOnlyLogs) {
    auto* second = engine::GameObject::Create("Second")->AddComponent<DUtility::DResourceManager>();
    Step();
    EXPECT_TRUE(log().Contains("Duplicate ResourceManager"));
    EXPECT_EQ(DUtility::DResourceManager::Instance, resources);
    // The duplicate is not destroyed: its reference is still valid after a frame, and Instance
    // still points at the first manager.
    EXPECT_TRUE(engine::Ref<DUtility::DResourceManager>(second));
}

}  // namespace
