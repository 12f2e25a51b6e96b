/*
 * Routes three template-bound actions through OpenLink, which checks the scheme before the system
 * gets the link. The mail action first builds its link with MailLink. The addresses start from the
 * defaults in the header, and template fields can replace them.
 */
#include "mScript/Statistic/Feedback.h"

#include <algorithm>
#include <cctype>

#include "engine/net/HttpClient.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "platform/UrlOpener.h"

VI_TEMPLATE_COMPONENT(Feedback, f.Field("RatingURL", &Feedback::RatingURL);
                      f.Field("FeedbackEmail", &Feedback::FeedbackEmail);
                      f.Field("PrivacyURL", &Feedback::PrivacyURL); f.Method("Rating", &Feedback::Rating);
                      f.Method("SendMail", &Feedback::SendMail);
                      f.Method("OpenPrivacy", &Feedback::OpenPrivacy));

void Feedback::Rating() {
    OpenLink(RatingURL);
}

void Feedback::SendMail() {
    OpenLink(MailLink(FeedbackEmail));
}

void Feedback::OpenPrivacy() {
    OpenLink(PrivacyURL);
}

std::string Feedback::fixString(std::string_view url) {
    std::string out = engine::HttpClient::EscapeURL(url);
    // An escaper that writes spaces as "+" is read as "%20" by mail programs only this way.
    for (std::size_t at = out.find('+'); at != std::string::npos; at = out.find('+', at))
        out.replace(at, 1, "%20");
    // The loop above ends because the replacement text holds no plus sign.
    return out;
}

std::string Feedback::MailLink(const std::string& address) {
    return "mailto:" + address + "?subject=" + fixString("Feed back");
}

bool Feedback::OpenLink(const std::string& url) {
    std::string scheme = url.substr(0, std::min<std::size_t>(url.size(), 8));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Searching backwards from position 0 tests the start of the text only. An empty link matches
    // neither prefix and is refused.
    if (scheme.rfind("https://", 0) != 0 && scheme.rfind("mailto:", 0) != 0) {
        engine::Log::Warning("Link not opened (only https and mailto links are): " + url);
        return false;
    }
    return platform::UrlOpener::Open(url);
}
