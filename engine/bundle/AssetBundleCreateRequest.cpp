/*
 * Opens a bundle on a worker thread and leaves registering it to the first assetBundle() call.
 */
#include "engine/bundle/AssetBundleCreateRequest.h"

#include <chrono>

#include "engine/bundle/AssetBundle.h"

namespace engine {

AssetBundleCreateRequest::AssetBundleCreateRequest(const std::string& path)
    : _future(std::async(std::launch::async, [path] { return AssetBundle::OpenLogged(path); }).share()) {}

bool AssetBundleCreateRequest::isDone() const {
    return _taken || _future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() {
    // Later calls return the stored result, null included, so a failed open is not tried again.
    if (!_taken) {
        _taken = true;
        _result = AssetBundle::Register(_future.get());
    }
    return _result;
}

}  // namespace engine
