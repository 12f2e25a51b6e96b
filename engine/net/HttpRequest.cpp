/*
 * Takes one transfer from a checked URL to a final state by giving libcurl an easy handle whose
 * callbacks write straight into the request. Begin() sets the handle up, the callbacks gather
 * header lines, body bytes and progress counts, and Finish() turns curl's result and the status
 * into the done and error fields. Refusals, aborts and broken transfers all go through Fail(), so
 * callers see them alike. curl holds raw pointers to the object and its error buffer, so both must
 * stay alive and in place while the transfer runs.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"

namespace engine {

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char above 127 can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Header lines from curl still carry their CR LF, so the tail is trimmed of more than blanks.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// The error buffer starts zeroed; Finish() looks at its first byte to see whether curl wrote a
// message.
HttpRequest::HttpRequest(std::string url, Method method, const HttpOptions& options)
    : _url(std::move(url)), _method(method), _options(options), _curlError(new char[CURL_ERROR_SIZE]()) {}

// _easy is set only after _curl, so a handle implies the function table needed to free it.
HttpRequest::~HttpRequest() {
    if (_easy) _curl->easyCleanup(_easy);
}

bool HttpRequest::Begin() {
    // The URL is checked before the library is asked for, so a refused address gets its own error
    // even where libcurl is missing.
    if (!HttpClient::IsAllowedUrl(_url)) {
        Fail(CurlLibrary::ErrorText(CURLE_UNSUPPORTED_PROTOCOL));
        return false;
    }
    _curl = CurlLibrary::Get();
    if (!_curl) {
        Fail("HTTP is unavailable: libcurl could not be loaded");
        return false;
    }
    _easy = _curl->easyInit();
    if (!_easy) {
        Fail(CurlLibrary::ErrorText(CURLE_FAILED_INIT));
        return false;
    }
    const auto setopt = _curl->easySetopt;
    setopt(_easy, CURLOPT_URL, _url.c_str());
    setopt(_easy, CURLOPT_PRIVATE, this);
    setopt(_easy, CURLOPT_ERRORBUFFER, _curlError.get());
    // Keeps libcurl from using process signals for its time-outs.
    setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    // curl's setopt is variadic and reads numeric options as long, so an int has to be widened
    // here.
    setopt(_easy, CURLOPT_MAXREDIRS, static_cast<long>(_options.maxRedirects));
    setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, _options.connectTimeoutMs);
    setopt(_easy, CURLOPT_TIMEOUT_MS, _options.timeoutMs);
    if (_method == Method::Head) setopt(_easy, CURLOPT_NOBODY, 1L);
    setopt(_easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    setopt(_easy, CURLOPT_WRITEDATA, this);
    setopt(_easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    setopt(_easy, CURLOPT_HEADERDATA, this);
    setopt(_easy, CURLOPT_XFERINFOFUNCTION, &HttpRequest::OnProgress);
    setopt(_easy, CURLOPT_XFERINFODATA, this);
    // Progress reporting is off by default in curl; without this OnProgress would not be called.
    setopt(_easy, CURLOPT_NOPROGRESS, 0L);
    return true;
}

std::size_t HttpRequest::OnBody(char* data, std::size_t size, std::size_t n, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    const std::size_t bytes = size * n;
    // Tested before the append, so a body of exactly maxBodyBytes passes and a chunk that would
    // cross the limit is dropped whole. The flag lets Finish() name the cause instead of curl's
    // general write error.
    if (r->_body.size() + bytes > r->_options.maxBodyBytes) {
        r->_tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    r->_body.insert(r->_body.end(), data, data + bytes);
    return bytes;
}

std::size_t HttpRequest::OnHeader(char* data, std::size_t size, std::size_t n, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    const std::size_t bytes = size * n;
    // The data is not null-terminated, so its length must come from the byte count.
    const std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or a 100 Continue): only the last one counts.
        r->_headers.clear();
        r->_statusLine = std::string(Trim(line));
        return bytes;
    }
    // The blank line that ends a header block has no colon and is passed over. Splitting at the
    // first colon keeps later colons in the value; a repeated name overwrites the earlier value.
    const auto colon = line.find(':');
    if (colon != std::string_view::npos) {
        r->_headers[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    }
    return bytes;
}

// Returning 0 lets the transfer go on. The total is 0 while the length is unknown, and the two
// upload counts are ignored.
int HttpRequest::OnProgress(void* self, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t) {
    auto* r = static_cast<HttpRequest*>(self);
    r->_total = total;
    r->_now = now;
    return 0;
}

void HttpRequest::Finish(int curlCode) {
    _done = true;
    // Read before the result is judged, so a transfer that broke after its headers still reports
    // the status it got.
    if (_easy) _curl->easyGetinfo(_easy, CURLINFO_RESPONSE_CODE, &_responseCode);
    if (curlCode != CURLE_OK) {
        if (_tooLarge) {
            Fail("Response body too large");
        } else {
            Fail(_curlError[0] ? std::string(_curlError.get())
                               : CurlLibrary::ErrorText(static_cast<CURLcode>(curlCode)));
        }
        return;
    }
    // With a Content-Length of 1000 and 600 bytes received, a 200 becomes a network error, while a
    // 404 stays an HTTP error. HEAD is left out because it has a length but no body. The sizes
    // compare because no content decoding is requested on the handle.
    const std::int64_t expected = contentLength();
    if (_method == Method::Get && expected >= 0 && static_cast<std::int64_t>(_body.size()) < expected &&
        _responseCode < 300) {
        // curl normally reports this itself; never hand a short body on as whole.
        Fail(CurlLibrary::ErrorText(CURLE_PARTIAL_FILE));
        return;
    }
    if (_responseCode >= 400)
        _error = _statusLine.empty() ? "HTTP " + std::to_string(_responseCode) : _statusLine;
}

// Also marks the request done, so a refusal in Begin() needs no Finish(). Headers and body
// received so far are kept.
void HttpRequest::Fail(const std::string& text) {
    _done = true;
    _networkError = true;
    _error = text;
}

std::string HttpRequest::GetResponseHeader(std::string_view name) const {
    const auto it = _headers.find(Lower(name));
    return it == _headers.end() ? std::string() : it->second;
}

std::int64_t HttpRequest::contentLength() const {
    const std::string v = GetResponseHeader("content-length");
    std::int64_t n = -1;
    // The whole value must be one number: "12a", "-5" and a value too big for 64 bits all give -1.
    const auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 0) return -1;
    return n;
}

float HttpRequest::downloadProgress() const {
    // A failed transfer keeps the fraction it reached: 250 of 1000 bytes stays 0.25.
    if (_done) return _networkError ? (_total > 0 ? static_cast<float>(_now) / _total : 0.0f) : 1.0f;
    if (_total <= 0) return 0.0f;
    return std::clamp(static_cast<float>(_now) / static_cast<float>(_total), 0.0f, 1.0f);
}

void HttpRequest::Abort() {
    // A finished request keeps its result; a late or repeated abort changes nothing.
    if (_done) return;
    HttpClient::Remove(this);
    Fail("Request aborted");
}

}  // namespace engine
