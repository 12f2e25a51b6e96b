#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace engine {

// Non-blocking HTTP on libcurl's multi interface, loaded by the first request that goes out (a
// request fails at once when the library is missing). Requests start at once and advance only in
// Poll(), which runs in the engine's input phase every frame (and may be called directly when no
// engine runs). Engine::Shutdown aborts what is left. Only http and https are accepted, for the
// first URL and for every redirect; certificates are verified. Main thread only.
class HttpClient {
  public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    static std::shared_ptr<HttpRequest> Head(const std::string& url, const HttpOptions& options = {});

    // Moves every transfer on without waiting and completes the finished ones.
    static void Poll();
    // Transfers not yet done.
    static std::size_t ActiveCount();
    static void AbortAll();

    // Percent-encodes text for use inside a URL (every byte but letters, digits and "-._~").
    static std::string EscapeURL(std::string_view text);
    static bool IsAllowedUrl(std::string_view url);

  private:
    friend class HttpRequest;
    static std::shared_ptr<HttpRequest> Start(const std::string& url, HttpRequest::Method method,
                                              const HttpOptions& options);
    static void Remove(HttpRequest* request);
};

using Http = HttpClient;

}  // namespace engine
