#pragma once

#include <future>
#include <memory>
#include <string>

namespace engine {

class AssetBundle;

// A bundle being opened in the background. Poll isDone() from the frame loop (or wait on it in
// a routine), then take assetBundle(): null when the open failed.
class AssetBundleCreateRequest {
  public:
    explicit AssetBundleCreateRequest(const std::string& path);

    bool isDone() const;
    float progress() const { return isDone() ? 1.0f : 0.0f; }
    // Waits for the open when it is not done yet.
    std::shared_ptr<AssetBundle> assetBundle();

  private:
    mutable std::shared_future<std::shared_ptr<AssetBundle>> _future;
    std::shared_ptr<AssetBundle> _result;
    bool _taken = false;
};

}  // namespace engine
