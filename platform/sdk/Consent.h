#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Stand-in for the user-consent SDK: the consent information update and the load-and-show of the
// form when one is required. Errors and whether a form is required come from SdkSettings; the
// callbacks arrive on the game loop after the SDK's delay.
class Consent {
  public:
    struct RequestParameters {
        bool TagForUnderAgeOfConsent = false;
    };
    struct FormError {
        int ErrorCode = 0;
        std::string Message;
    };
    using Callback = std::function<void(const std::optional<FormError>& error)>;

    static void Update(const RequestParameters& request, Callback callback);
    static void LoadAndShowConsentFormIfRequired(Callback callback);

    // "update:<tag>" and "form:<shown or not required>" in order.
    static std::vector<std::string> Calls();
    static void Reset();
};

}  // namespace platform
