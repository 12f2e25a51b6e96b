#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/BundleAsset.h"

typedef struct zip zip_t;

namespace engine {

class AssetBundleCreateRequest;

// A ZIP archive of data assets listed by its "manifest.json" (see BundleManifest). The bundle's
// name is its file name. Bundles hold data only; nothing in them is ever run.
class AssetBundle {
  public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    // Null (and an error in the log) when the file is missing, not an archive or has no valid
    // manifest. Loading a file that is already loaded gives the same bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // Opens the file on a worker thread; the result is taken on the main thread.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    // Whether the file opens as a bundle with a valid manifest, without loading it or logging; the
    // reason is given when it does not.
    static bool Check(const std::string& path, std::string* error = nullptr);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    bool isLoaded() const;

    // In manifest order.
    std::vector<std::string> GetAllAssetNames() const;
    const std::vector<BundleAsset>& assets() const { return _assets; }
    bool Contains(std::string_view assetName) const;
    const BundleAsset* Find(std::string_view assetName) const;

    // The asset's data; nullopt (with an error logged) when the asset is unknown, the bundle was
    // unloaded or the archive entry is damaged. An asset without a file gives empty data.
    std::optional<std::string> LoadText(std::string_view assetName) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view assetName) const;

    // Closes the archive and forgets the bundle. Objects already made from its data are plain
    // copies and live on either way, so the flag changes nothing here.
    void Unload(bool unloadAllLoadedObjects);

  private:
    friend class AssetBundleCreateRequest;
    AssetBundle() = default;
    // Opens and checks the archive without registering it or logging (safe on any thread).
    static std::shared_ptr<AssetBundle> Open(const std::string& path, std::string& error);
    // Open, with the failure logged.
    static std::shared_ptr<AssetBundle> OpenLogged(const std::string& path);
    static std::shared_ptr<AssetBundle> Register(std::shared_ptr<AssetBundle> bundle);
    bool ReadEntry(const std::string& entry, std::string& out, std::string& error) const;

    std::string _name;
    std::string _path;
    std::vector<BundleAsset> _assets;
    std::uint64_t _fileSize = 0;
    mutable std::mutex _mutex;
    zip_t* _zip = nullptr;
};

}  // namespace engine
