/*
 * Plays the consent flow from the settings: each call is noted in a list, an optional error is
 * built, and the answer is posted to the SDK thread and from there to the game loop. Both requests
 * share Answer, so their callbacks take the same path.
 */
#include "platform/sdk/Consent.h"

#include <mutex>

#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"
#include "platform/PlatformSettings.h"
#include "platform/Threads.h"

namespace platform {

namespace {

struct State {
    std::mutex lock;
    std::vector<std::string> calls;
};

State& S() {
    static State* s = new State();
    return *s;
}

const engine::StaticReset::Registrar s_reset{[] { Consent::Reset(); }};

void Note(std::string call) {
    std::lock_guard g(S().lock);
    S().calls.push_back(std::move(call));
}

void Answer(float seconds, Consent::Callback callback, std::optional<Consent::FormError> error) {
    SdkThread::PostAfter(seconds, [callback, error] {
        GameLoop::Post([callback, error] {
            // An empty callback is accepted and dropped here, at the end of the path.
            if (callback) callback(error);
        });
    });
}

}  // namespace

void Consent::Update(const RequestParameters& request, Callback callback) {
    Note(std::string("update:") + (request.TagForUnderAgeOfConsent ? "under-age" : "not-under-age"));
    const SdkSettings s = PlatformSettings::Sdk();
    std::optional<FormError> error;
    // Code 0 means success, and the callback then gets an empty optional instead of an error with
    // code 0.
    if (s.consentUpdateErrorCode != 0)
        error = FormError{s.consentUpdateErrorCode, s.consentUpdateErrorMessage};
    Answer(s.consentSeconds, std::move(callback), error);
}

void Consent::LoadAndShowConsentFormIfRequired(Callback callback) {
    const SdkSettings s = PlatformSettings::Sdk();
    Note(s.consentFormRequired ? "form:shown" : "form:not-required");
    if (s.consentFormRequired) engine::Log::Info("Consent form shown");
    std::optional<FormError> error;
    if (s.consentFormErrorCode != 0) error = FormError{s.consentFormErrorCode, s.consentFormErrorMessage};
    // Without a form there is nothing to wait for, so the delay is 0, but the answer still takes
    // both posts. A form error code is passed on whether or not a form was required.
    Answer(s.consentFormRequired ? s.consentSeconds : 0.0f, std::move(callback), error);
}

std::vector<std::string> Consent::Calls() {
    std::lock_guard g(S().lock);
    return S().calls;
}

void Consent::Reset() {
    std::lock_guard g(S().lock);
    S().calls.clear();
}

}  // namespace platform
