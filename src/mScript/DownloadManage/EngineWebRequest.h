/*
 * Adapts an engine::HttpRequest to the WebRequest interface by forwarding each call, so progress,
 * errors and bytes are what that object reports at the moment of asking.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "mScript/DownloadManage/WebRequest.h"

// A request on the engine's HTTP client.
class EngineWebRequest : public WebRequest {
  public:
    // Every method dereferences the pointer unchecked, so request must not be null.
    explicit EngineWebRequest(std::shared_ptr<engine::HttpRequest> request) : _request(std::move(request)) {}

    bool isDone() const override { return _request->isDone(); }
    bool isNetworkError() const override { return _request->isNetworkError(); }
    std::string error() const override { return _request->error(); }
    long responseCode() const override { return _request->responseCode(); }
    std::string GetResponseHeader(const std::string& name) const override {
        return _request->GetResponseHeader(name);
    }
    float downloadProgress() const override { return _request->downloadProgress(); }
    const std::vector<std::uint8_t>& data() const override { return _request->bytes(); }
    void Abort() override { _request->Abort(); }

  private:
    // Shared ownership keeps the engine's request alive at least as long as this wrapper.
    std::shared_ptr<engine::HttpRequest> _request;
};
