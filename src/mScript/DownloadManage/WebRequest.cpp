/*
 * Builds content-download requests and cleans their URLs for logs. Send turns away URLs that are
 * not http or https, then uses the installed factory, or the engine's HTTP client when there is
 * none. A refused URL or a null result becomes a FailedWebRequest, so callers get an object to
 * poll either way.
 */
#include "mScript/DownloadManage/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/net/HttpClient.h"
#include "mScript/DownloadManage/EngineWebRequest.h"
#include "mScript/DownloadManage/FailedWebRequest.h"

namespace {

WebRequest::Factory& CurrentFactory() {
    static WebRequest::Factory factory;
    return factory;
}

}  // namespace

std::string WebRequest::text() const {
    const auto& bytes = data();
    return std::string(bytes.begin(), bytes.end());
}

bool WebRequest::IsHttpUrl(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

std::string WebRequest::ForLog(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const auto scheme = shown.find("://");
    const std::size_t host = scheme == std::string::npos ? 0 : scheme + 3;
    const auto at = shown.find('@', host);
    if (at != std::string::npos && at < shown.find('/', host)) shown.erase(host, at + 1 - host);
    return shown;
}

std::unique_ptr<WebRequest> WebRequest::Send(Method method, const std::string& url) {
    if (!IsHttpUrl(url)) return std::make_unique<FailedWebRequest>("unsupported URL");
    auto& factory = CurrentFactory();
    if (!factory) {
        auto request = method == Method::Head ? engine::HttpClient::Head(url) : engine::HttpClient::Get(url);
        if (!request) return std::make_unique<FailedWebRequest>("request not sent");
        return std::make_unique<EngineWebRequest>(std::move(request));
    }
    auto request = factory(method, url);
    if (!request) return std::make_unique<FailedWebRequest>("request not sent");
    return request;
}

void WebRequest::SetFactory(Factory factory) {
    CurrentFactory() = std::move(factory);
}

void WebRequest::ResetFactory() {
    CurrentFactory() = nullptr;
}
