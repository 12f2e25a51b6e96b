/*
 * Runs the consent component through four scripted outcomes and compares the SDK calls it made,
 * the errors it logged and whether it reached its closing log line. The cases share one test body,
 * so each starts by clearing the recorded calls and the log and ends by destroying its object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GoogleUmp/GoogleUmpUtility.h"
#include "engine/core/GameObject.h"
#include "platform/PlatformSettings.h"
#include "platform/sdk/Consent.h"
#include "tests/support/Harness.h"

namespace {

class GoogleUmpUtilityTest : public engine::test::EngineTest {};

TEST_F(GoogleUmpUtilityTest, AsksOnceAndLogsEveryOutcome) {
    struct Case {
        const char* name;
        int updateError;
        bool required;
        int formError;
        std::vector<std::string> calls;
        std::vector<std::string> errors;
        bool ended;
    };
    // A failed update stops the flow: code 2 with the message "offline" gives two error lines and
    // no form call, although a form is required. A form that fails has been shown by then, so both
    // calls are recorded but the end line is missing.
    const Case cases[] = {
        {"update fails", 2, true, 0, {"update:not-under-age"}, {"FormError2", "FormErroroffline"}, false},
        {"no form needed", 0, false, 0, {"update:not-under-age", "form:not-required"}, {}, true},
        {"form shown", 0, true, 0, {"update:not-under-age", "form:shown"}, {}, true},
        {"form fails",
         0,
         true,
         5,
         {"update:not-under-age", "form:shown"},
         {"FormError5", "FormErrorform broke"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Consent::Reset();
        log().Clear();
        platform::PlatformSettings::UpdateSdk([&](platform::SdkSettings& s) {
            s.consentUpdateErrorCode = c.updateError;
            s.consentUpdateErrorMessage = "offline";
            s.consentFormRequired = c.required;
            s.consentFormErrorCode = c.formError;
            s.consentFormErrorMessage = "form broke";
            s.consentSeconds = 0.25f;
        });
        auto* go = engine::GameObject::Create("GoogleUmpUtility");
        go->AddComponent<GoogleUmpUtility>();
        // Far longer than the 0.25 set for consentSeconds, so the update and the form can both
        // finish.
        Advance(1.5);
        EXPECT_EQ(platform::Consent::Calls(), c.calls);
        std::vector<std::string> errors;
        for (const auto& line : log().Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(log().Contains("LoadAndShowConsentFormIfRequired end"), c.ended);
        engine::GameObject::Destroy(go);
        // Gives the destruction a frame to take effect before the next case creates its own
        // object.
        Step();
    }
}

}  // namespace
