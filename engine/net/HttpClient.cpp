#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct MultiState {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> active;

    MultiState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~MultiState() {
        for (auto& r : active)
            r->Abort();
        curl_multi_cleanup(multi);
    }
};

MultiState& State() {
    // Never destroyed: requests may outlive static teardown at exit.
    static MultiState* s = new MultiState();
    return *s;
}

// Polls once per frame in the input phase, so a request that finished is seen by this frame's
// updates; a fresh engine starts with no transfers left over.
void AttachToEngine() {
    static bool attached = false;
    if (attached) return;
    attached = true;
    Engine::RegisterModule(
        "http", [] { Engine::AddPhaseHandler(FramePhase::Input, [] { HttpClient::Poll(); }); },
        [] { HttpClient::AbortAll(); });
}

}  // namespace

bool HttpClient::IsAllowedUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] - 'A' + 'a') : url[i];
            if (c != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, HttpRequest::Method method,
                                               const HttpOptions& options) {
    AttachToEngine();
    MultiState& s = State();
    std::shared_ptr<HttpRequest> request(new HttpRequest(url, method, options));
    if (!request->Begin()) return request;
    if (curl_multi_add_handle(s.multi, request->_easy) != CURLM_OK) {
        request->Fail(curl_easy_strerror(CURLE_FAILED_INIT));
        return request;
    }
    s.active.push_back(request);
    return request;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpOptions& options) {
    return Start(url, HttpRequest::Method::Get, options);
}

std::shared_ptr<HttpRequest> HttpClient::Head(const std::string& url, const HttpOptions& options) {
    return Start(url, HttpRequest::Method::Head, options);
}

void HttpClient::Poll() {
    MultiState& s = State();
    if (s.active.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        const CURLcode code = msg->data.result;
        if (!request) continue;
        // Keep it alive until it is finished; the caller may hold the only other reference.
        const auto it =
            std::find_if(s.active.begin(), s.active.end(),
                         [&](const std::shared_ptr<HttpRequest>& r) { return r.get() == request; });
        std::shared_ptr<HttpRequest> keep = it != s.active.end() ? *it : nullptr;
        Remove(request);
        request->Finish(code);
    }
}

void HttpClient::Remove(HttpRequest* request) {
    MultiState& s = State();
    if (request->_easy) curl_multi_remove_handle(s.multi, request->_easy);
    s.active.erase(std::remove_if(s.active.begin(), s.active.end(),
                                  [&](const std::shared_ptr<HttpRequest>& r) { return r.get() == request; }),
                   s.active.end());
}

std::size_t HttpClient::ActiveCount() {
    return State().active.size();
}

void HttpClient::AbortAll() {
    const auto active = State().active;  // Abort edits the list
    for (const auto& r : active)
        r->Abort();
}

std::string HttpClient::EscapeURL(std::string_view text) {
    State();  // curl is initialised
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

}  // namespace engine
