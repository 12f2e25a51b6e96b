/*
 * Chains two consent SDK calls: the form is requested inside the update's callback, so it follows
 * only an update that came back without an error. An error at either step is logged and ends the
 * chain.
 */
#include "GoogleUmp/GoogleUmpUtility.h"

#include <string>

#include "engine/util/Log.h"
#include "platform/sdk/Consent.h"

namespace {

void LogFormError(const platform::Consent::FormError& error) {
    engine::Log::Error("FormError" + std::to_string(error.ErrorCode));
    engine::Log::Error("FormError" + error.Message);
}

}  // namespace

void GoogleUmpUtility::Start() {
    platform::Consent::RequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    // An empty optional means success. The lambdas capture nothing, so a late answer does not need
    // this component to exist.
    platform::Consent::Update(request, [](const std::optional<platform::Consent::FormError>& error) {
        if (error) {
            LogFormError(*error);
            return;
        }
        platform::Consent::LoadAndShowConsentFormIfRequired(
            [](const std::optional<platform::Consent::FormError>& formError) {
                if (formError) {
                    LogFormError(*formError);
                    return;
                }
                engine::Log::Info("LoadAndShowConsentFormIfRequired end");
            });
    });
}
