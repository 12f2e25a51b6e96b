#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef void CURL;

namespace engine {

struct CurlApi;

struct HttpOptions {
    long timeoutMs = 0;  // whole transfer; 0 = none (callers watch for stalls themselves)
    long connectTimeoutMs = 15000;
    int maxRedirects = 8;
    // A larger body ends the request with an error rather than filling memory.
    std::size_t maxBodyBytes = 512u * 1024u * 1024u;
};

// One GET or HEAD transfer, made by HttpClient and advanced by HttpClient::Poll() once per frame.
// Main thread only.
class HttpRequest {
  public:
    enum class Method { Get, Head };

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return _url; }
    Method method() const { return _method; }

    bool isDone() const { return _done; }
    // The transfer itself failed: refused URL, connection, time-out, partial body, abort.
    bool isNetworkError() const { return _networkError; }
    // The server answered with a status of 400 or more.
    bool isHttpError() const { return _done && !_networkError && _responseCode >= 400; }
    // Network error text, or the status line of an HTTP error; empty when the request succeeded.
    const std::string& error() const { return _error; }
    long responseCode() const { return _responseCode; }

    // Headers of the final response, keys in lower case.
    const std::map<std::string, std::string>& responseHeaders() const { return _headers; }
    // Empty when absent; the name is matched without regard to case.
    std::string GetResponseHeader(std::string_view name) const;
    // The "Content-Length" header, or -1 when absent or not a number.
    std::int64_t contentLength() const;

    // 0..1 of the body; 0 while the length is unknown, 1 once done without error.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const { return _body.size(); }
    const std::vector<std::uint8_t>& bytes() const { return _body; }
    std::string text() const { return std::string(_body.begin(), _body.end()); }

    // Cancels a transfer in flight: it is done with the network error "Request aborted".
    void Abort();

  private:
    friend class HttpClient;
    HttpRequest(std::string url, Method method, const HttpOptions& options);

    bool Begin();  // false when the URL was refused (the request is then done)
    void Finish(int curlCode);
    void Fail(const std::string& text);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* self);
    static int OnProgress(void* self, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t);

    std::string _url;
    Method _method;
    HttpOptions _options;
    const CurlApi* _curl = nullptr;  // set once the transfer has a handle
    CURL* _easy = nullptr;
    bool _done = false;
    bool _networkError = false;
    bool _tooLarge = false;
    long _responseCode = 0;
    std::string _error;
    std::string _statusLine;
    std::map<std::string, std::string> _headers;
    std::vector<std::uint8_t> _body;
    std::int64_t _total = 0;
    std::int64_t _now = 0;
    std::unique_ptr<char[]> _curlError;
};

}  // namespace engine
