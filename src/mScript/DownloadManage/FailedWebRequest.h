/*
 * Gives callers a request that is already done and carries the reason as its error, so code that
 * polls a WebRequest takes its usual failure path.
 */
#pragma once

#include <string>

#include "mScript/DownloadManage/WebRequest.h"

// A request that ended with a network error before it started.
class FailedWebRequest : public WebRequest {
  public:
    explicit FailedWebRequest(std::string reason) : _reason(std::move(reason)) {}

    bool isDone() const override { return true; }
    bool isNetworkError() const override { return true; }
    std::string error() const override { return _reason; }
    long responseCode() const override { return 0; }
    std::string GetResponseHeader(const std::string&) const override { return {}; }
    float downloadProgress() const override { return 0.0f; }
    const std::vector<std::uint8_t>& data() const override { return _empty; }
    void Abort() override {}

  private:
    std::string _reason;
    // data() returns a reference, so the empty body has to live in the object.
    std::vector<std::uint8_t> _empty;
};
