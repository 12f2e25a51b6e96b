#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Routine.h"

namespace DUtility {

// Opens asset bundles by name (resolved through the content download) or by path.
class AssetBundleManager {
  public:
    static AssetBundleManager& Instance();

    // Null when the bundle cannot be opened, or while a downloadable bundle is still missing.
    std::shared_ptr<engine::AssetBundle> LoadFromFile(const std::string& name, bool isPath);
    // A routine for the caller to start: opens the streaming-assets bundle in the background.
    engine::Routine LoadFromFileAsync(std::string name, bool clean, std::function<void()> finish);
    void UnloadAssetBundle(const std::string& name);

    std::map<std::string, std::shared_ptr<engine::AssetBundle>> AssetBundleByAsync;

    static void ResetStatics();
};

}  // namespace DUtility
