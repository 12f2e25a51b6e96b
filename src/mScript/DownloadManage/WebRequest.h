#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One HTTP request of the content download, polled once per frame. Requests are made through
// Send, so tests can script the server.
class WebRequest {
  public:
    enum class Method { Get, Head };

    virtual ~WebRequest() = default;

    virtual bool isDone() const = 0;
    // Transport failure, a partial body among them.
    virtual bool isNetworkError() const = 0;
    // Error text of any failure (transport or an HTTP status of 400 and above); empty when none.
    virtual std::string error() const = 0;
    virtual long responseCode() const = 0;
    // Empty when the response has no such header.
    virtual std::string GetResponseHeader(const std::string& name) const = 0;
    virtual float downloadProgress() const = 0;
    virtual const std::vector<std::uint8_t>& data() const = 0;
    virtual void Abort() = 0;

    std::string text() const;

    using Factory = std::function<std::unique_ptr<WebRequest>(Method, const std::string& url)>;
    // Only http and https URLs reach the network; any other gives a request that failed at once.
    static std::unique_ptr<WebRequest> Send(Method method, const std::string& url);
    static void SetFactory(Factory factory);
    static void ResetFactory();
    static bool IsHttpUrl(const std::string& url);
    // The URL as logs show it: without a query, a fragment or a user and password.
    static std::string ForLog(const std::string& url);
};
