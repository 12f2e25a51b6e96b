/*
 * Opens bundles in two ways. LoadFromFile resolves a name or takes a path and gives the bundle to
 * the caller without recording it, while LoadFromFileAsync keeps what it opens in a map by name,
 * from which UnloadAssetBundle removes it. The single manager is made on first use, and after
 * ResetStatics the next use gets a new one with an empty map.
 */
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"

#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/DownloadManage/DownloadManage.h"

namespace DUtility {
namespace {

std::unique_ptr<AssetBundleManager>& Slot() {
    static std::unique_ptr<AssetBundleManager> instance;
    return instance;
}

engine::StaticReset::Registrar s_reset{[] { AssetBundleManager::ResetStatics(); }};

bool RequestDone(void* ctx, std::uint64_t) {
    return static_cast<engine::AssetBundleCreateRequest*>(ctx)->isDone();
}

}  // namespace

AssetBundleManager& AssetBundleManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<AssetBundleManager>();
    return *Slot();
}

void AssetBundleManager::ResetStatics() {
    Slot().reset();
}

std::shared_ptr<engine::AssetBundle> AssetBundleManager::LoadFromFile(const std::string& name, bool isPath) {
    std::string path = name;
    if (!isPath) {
        // Without the download manager every bundle is a built-in one.
        path = DownloadManage::Instance ? DownloadManage::Instance->CheakRes(name, false, 0)
                                        : engine::Files::Combine(engine::Paths::streamingAssetsPath(), name);
    }
    if (path.empty()) return nullptr;
    return engine::AssetBundle::LoadFromFile(path);
}

// The name is taken by value because the routine reads it again after suspending, when a caller's
// string might be gone.
engine::Routine AssetBundleManager::LoadFromFileAsync(std::string name, bool clean,
                                                      std::function<void()> finish) {
    (void)clean;
    // A bundle already in the map skips the load and the wait, and goes straight to finish.
    if (AssetBundleByAsync.find(name) == AssetBundleByAsync.end()) {
        auto request = engine::AssetBundle::LoadFromFileAsync(
            engine::Files::Combine(engine::Paths::streamingAssetsPath(), name));
        // The condition gets a raw pointer; the local request keeps the object alive across the
        // wait.
        co_await engine::Wait::Condition(&RequestDone, request.get(), 0);
        auto bundle = request->assetBundle();
        if (!bundle) {
            engine::Log::Error("Failed to load AssetBundle!");
            // Leaves the map unchanged and does not call finish, so a later call tries the load
            // again.
            co_return;
        }
        AssetBundleByAsync[name] = bundle;
    }
    if (finish) finish();
}

void AssetBundleManager::UnloadAssetBundle(const std::string& name) {
    // Finds only bundles opened by LoadFromFileAsync; for another name nothing happens.
    const auto it = AssetBundleByAsync.find(name);
    if (it == AssetBundleByAsync.end()) return;
    if (it->second) it->second->Unload(false);
    AssetBundleByAsync.erase(it);
}

}  // namespace DUtility
