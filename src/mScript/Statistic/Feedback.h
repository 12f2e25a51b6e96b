#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

// The three outside links: the store page to rate the game, a feedback mail and the privacy page.
// PlayerSettingsUI offers the same three from its panel.
class Feedback : public engine::Component {
  public:
    static constexpr const char* kRatingURL =
        "https://store.example/store/apps/details?id=com.vantrel.island";
    static constexpr const char* kFeedbackEmail = "feedback@vantrel.example";
    static constexpr const char* kPrivacyURL = "https://support.vantrel.example/support/vantrel/policy.html";

    std::string RatingURL = kRatingURL;
    std::string FeedbackEmail = kFeedbackEmail;
    std::string PrivacyURL = kPrivacyURL;

    void Rating();
    void SendMail();
    void OpenPrivacy();

    // The text escaped as a query value, spaces as "%20": "Feed back" is "Feed%20back".
    static std::string fixString(std::string_view url);
    // A new mail to the address with the subject "Feed back".
    static std::string MailLink(const std::string& address);
    // Asks the system to open the link; only https and mailto links are opened.
    static bool OpenLink(const std::string& url);
};
