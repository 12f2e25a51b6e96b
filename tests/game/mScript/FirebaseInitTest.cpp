/*
 * Runs FirebaseInit against one good and one bad dependency status and judges it by the log alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "mScript/FirebaseInit.h"
#include "platform/PlatformSettings.h"
#include "tests/support/Harness.h"

namespace {

class FirebaseInitTest : public engine::test::EngineTest {};

TEST_F(FirebaseInitTest, TheDependencyCheckOnlyLogsItsOutcome) {
    for (const char* status : {"Available", "UnavailableUpdateRequired"}) {
        // Lines from the previous status must not satisfy or spoil the checks of this one.
        log().Clear();
        platform::PlatformSettings::UpdateSdk([&](platform::SdkSettings& s) {
            s.appServicesStatus = status;
            // Set before the component is created; the answer takes 0.1 s, well within the 0.5 s
            // advanced below.
            s.appServicesSeconds = 0.1f;
        });
        engine::GameObject::Create("FirebaseInit")->AddComponent<FirebaseInit>();
        Advance(0.5);
        if (std::string(status) == "Available") {
            EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "App services ready"));
            EXPECT_EQ(log().Count(engine::LogLevel::Error), 0u);
        } else {
            EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "UnavailableUpdateRequired"));
        }
    }
}

}  // namespace
