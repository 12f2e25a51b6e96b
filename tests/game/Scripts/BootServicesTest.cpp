#include <gtest/gtest.h>

#include "GameEntry.h"
#include "GoogleUmp/GoogleUmpUtility.h"
#include "engine/core/GameObject.h"
#include "mScript/FacebookManager.h"
#include "mScript/FirebaseInit.h"
#include "mScript/Tenjin/TenjinConnector.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"
#include "platform/sdk/NativeSdk.h"
#include "tests/game/Scripts/AdsFixture.h"

namespace {

class BootServicesTest : public AdsTest {};

TEST_F(BootServicesTest, ThePlatformServicesAreBootObjectsThatOutliveTheBootScene) {
    RegisterGameScenes();
    BuildBootScene();
    // Long enough for the fixture's timings: mediation is ready after 0.5 s and a rewarded ad
    // loads 1 s after it is asked for.
    Advance(3.0);
    for (const char* name : {"ADManager", "AdManagerWrapper", "TenjinConnector", "FacebookManager",
                             "FirebaseInit", "GoogleUmpUtility", "PlayerSettingsUI"}) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        // A handle of -1 marks an object that is tied to no loaded scene.
        EXPECT_EQ(go->sceneHandle(), -1) << name;
    }
    ASSERT_NE(AdManagerWrapper::Instance, nullptr);
    EXPECT_TRUE(AdManagerWrapper::Instance->adManager);
    // The wrapper and the manager must share one native SDK object rather than create one each.
    EXPECT_EQ(platform::NativeSdk::Creations(), 1);
    EXPECT_TRUE(AdManagerWrapper::Instance->CheckIfAdLoaded(AdType::VIDEO));
    ASSERT_NE(PlayerSettingsUI::Instance, nullptr);
    EXPECT_TRUE(PlayerSettingsUI::Instance->CoinSymbol);
    ASSERT_TRUE(PlayerSettingsUI::Instance->newCoinBlast);
    EXPECT_FALSE(PlayerSettingsUI::Instance->newCoinBlast->coins.empty());
    EXPECT_NE(FacebookManager::Instance, nullptr);
}

}  // namespace
