/*
 * Runs HTTP transfers side by side on one libcurl multi handle, without threads of its own. Start
 * creates a request and adds it to the handle and to the active list; Poll, called in each frame's
 * input phase, moves the transfers on and finishes those that are done. The active list shares
 * ownership, so a request whose caller has let go of it still runs to its end. Remove takes a
 * request off both the handle and the list.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Engine.h"
#include "engine/net/CurlLibrary.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// The multi handle is made by the first transfer: until then libcurl is not even loaded.
struct MultiState {
    // Set together with multi by the first transfer, and therefore valid whenever active has
    // entries.
    const CurlApi* curl = nullptr;
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> active;

    ~MultiState() {
        for (auto& r : active)
            r->Abort();
        if (multi) curl->multiCleanup(multi);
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
    // A request that could not begin is still returned but never becomes active, so callers get an
    // object rather than null.
    if (!request->Begin()) return request;
    const CurlApi* curl = request->_curl;
    // Made once and shared by later transfers. If multiInit returns null, this request fails and
    // the next Start tries again.
    if (!s.multi) {
        s.curl = curl;
        s.multi = curl->multiInit();
    }
    if (!s.multi || curl->multiAddHandle(s.multi, request->_easy) != CURLM_OK) {
        request->Fail(CurlLibrary::ErrorText(CURLE_FAILED_INIT));
        return request;
    }
    // Listed only after libcurl has accepted the handle, so Poll never waits for a transfer that
    // is not running.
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
    // Also guards the calls below, since curl and multi are null until a first transfer has been
    // set up.
    if (s.active.empty()) return;
    int running = 0;
    // Does the work that is ready now and returns without waiting for the network, so the frame is
    // not held up.
    s.curl->multiPerform(s.multi, &running);
    int left = 0;
    while (CURLMsg* msg = s.curl->multiInfoRead(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        // The handle's private pointer leads from libcurl's message back to the request it belongs
        // to.
        s.curl->easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        // Copied out before Remove, because the message does not survive taking its handle off the
        // multi handle.
        const CURLcode code = msg->data.result;
        if (!request) continue;
        // Keep it alive until it is finished; the caller may hold the only other reference.
        const auto it =
            std::find_if(s.active.begin(), s.active.end(),
                         [&](const std::shared_ptr<HttpRequest>& r) { return r.get() == request; });
        std::shared_ptr<HttpRequest> keep = it != s.active.end() ? *it : nullptr;
        // Comes before Finish, so the request no longer counts as active while it finishes.
        Remove(request);
        request->Finish(code);
    }
}

void HttpClient::Remove(HttpRequest* request) {
    MultiState& s = State();
    // Done before the erase below, which may drop the last reference and destroy the request.
    // Without a handle, or before a multi handle exists, there is nothing to detach.
    if (request->_easy && s.multi) s.curl->multiRemoveHandle(s.multi, request->_easy);
    s.active.erase(std::remove_if(s.active.begin(), s.active.end(),
                                  [&](const std::shared_ptr<HttpRequest>& r) { return r.get() == request; }),
                   s.active.end());
}

std::size_t HttpClient::ActiveCount() {
    return State().active.size();
}

void HttpClient::AbortAll() {
    // The copy also holds a reference to each request, so none is destroyed in the middle of its
    // own Abort.
    const auto active = State().active;  // Abort edits the list
    for (const auto& r : active)
        r->Abort();
}

// Percent-encodes each byte outside the unreserved set, slashes included, so it suits a single
// component and not a whole URL. A space becomes "%20", and a two-byte UTF-8 letter becomes two
// escapes.
std::string HttpClient::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Bytes above 127 may be negative as char, and the shift below would then index outside
        // kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            // High four bits first: '/' is 0x2F and gives "%2F".
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace engine
