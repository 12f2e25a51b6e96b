/*
 * Opens ZIP bundles, checks them against their manifest and shares the open ones through a
 * process-wide registry keyed by canonical path. Loading goes through Open, which reads the
 * manifest with ReadEntry, and then Register, which settles duplicates; later asset loads use
 * ReadEntry as well. Each bundle's own mutex guards its archive handle, while the registry mutex
 * guards the list. The asset list is filled in Open and not changed afterwards, so lookups take no
 * lock and still work after Unload.
 */
#include "engine/bundle/AssetBundle.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>

#include "engine/bundle/AssetBundleCreateRequest.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/util/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Guards memory against a damaged or hostile archive declaring huge entries: no asset of a bundle
// comes near this, and deflate cannot expand data more than about 1032 times.
constexpr zip_uint64_t kMaxEntryBytes = 128ull * 1024 * 1024;
constexpr zip_uint64_t kMaxDeflateRatio = 1032;

// Holds a strong reference to each loaded bundle, so one stays open until Unload even if its
// callers drop it.
struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<AssetBundle>> loaded;
};

Registry& Loaded() {
    static Registry* r = new Registry();  // outlives bundles released at exit
    return *r;
}

// Makes different spellings of one path compare equal, such as "ui.zip" and "./ui.zip" for an
// existing file. If the path cannot be resolved, it is used as given.
std::string KeyOf(const std::string& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(fs::path(path), ec);
    return ec ? path : canonical.string();
}

}  // namespace

AssetBundle::~AssetBundle() {
    if (_zip) zip_discard(_zip);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path, std::string& error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
        error = why;
        return nullptr;
    };
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) return fail("no such file " + path);
    const std::uint64_t fileSize = fs::file_size(fs::path(path), ec);
    if (ec) return fail("cannot read " + path);

    int err = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return fail(why);
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    // From here the bundle owns the handle, so every failure return below closes the archive
    // through the destructor.
    bundle->_zip = zip;
    bundle->_name = fs::path(path).filename().string();
    bundle->_path = KeyOf(path);
    // Must be set before the manifest is read: ReadEntry rejects entries whose compressed size
    // exceeds it.
    bundle->_fileSize = fileSize;

    std::string manifestText, why;
    if (!bundle->ReadEntry(BundleManifest::FileName, manifestText, why))
        return fail(std::string(BundleManifest::FileName) + ": " + why);
    if (!BundleManifest::Parse(manifestText, bundle->_assets, &why)) return fail(why);
    for (const BundleAsset& a : bundle->_assets) {
        // Missing files are caught at load time rather than at the first request for the asset.
        // Assets without a file have nothing to look up.
        if (!a.file.empty() && zip_name_locate(zip, a.file.c_str(), 0) < 0)
            return fail(fmt::format("asset \"{}\" lists missing file \"{}\"", a.name, a.file));
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::OpenLogged(const std::string& path) {
    std::string error;
    std::shared_ptr<AssetBundle> bundle = Open(path, error);
    if (!bundle)
        Log::Error(
            fmt::format("Cannot load asset bundle \"{}\": {}", fs::path(path).filename().string(), error));
    return bundle;
}

bool AssetBundle::Check(const std::string& path, std::string* error) {
    std::string why;
    // The temporary bundle is released at the end of this statement, which closes the archive
    // again.
    const bool ok = Open(path, why) != nullptr;
    if (!ok && error) *error = why;
    return ok;
}

// Two threads may open the same file at once, as opening happens outside the registry lock. The
// first to register wins; the other bundle is closed when its last reference goes.
std::shared_ptr<AssetBundle> AssetBundle::Register(std::shared_ptr<AssetBundle> bundle) {
    if (!bundle) return nullptr;
    Registry& r = Loaded();
    std::lock_guard lock(r.mutex);
    for (const auto& b : r.loaded) {
        if (b->_path == bundle->_path) return b;  // already open: keep the first
    }
    r.loaded.push_back(bundle);
    return bundle;
}

// The lookup has its own scope because Register takes the same non-recursive mutex, and holding it
// across the call would deadlock. A bundle found here is returned without reading the file again,
// so changes on disk show only after an Unload.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    {
        Registry& r = Loaded();
        const std::string key = KeyOf(path);
        std::lock_guard lock(r.mutex);
        for (const auto& b : r.loaded) {
            if (b->_path == key) return b;
        }
    }
    return Register(OpenLogged(path));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    return std::make_shared<AssetBundleCreateRequest>(path);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    Registry& r = Loaded();
    std::lock_guard lock(r.mutex);
    return r.loaded;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    // Walks a copy of the list, since each Unload removes its bundle from the registry and takes
    // the registry lock.
    for (const auto& b : GetAllLoadedAssetBundles())
        b->Unload(unloadAllLoadedObjects);
}

bool AssetBundle::isLoaded() const {
    std::lock_guard lock(_mutex);
    return _zip != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(_assets.size());
    for (const BundleAsset& a : _assets)
        names.push_back(a.name);
    return names;
}

// Exact, case-sensitive match. The pointer leads into _assets and is valid only while the bundle
// lives.
const BundleAsset* AssetBundle::Find(std::string_view assetName) const {
    const auto it = std::find_if(_assets.begin(), _assets.end(),
                                 [&](const BundleAsset& a) { return a.name == assetName; });
    return it == _assets.end() ? nullptr : &*it;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return Find(assetName) != nullptr;
}

// The lock is held for the whole read, so an Unload on another thread cannot close the archive
// midway. `out` is written only on success.
bool AssetBundle::ReadEntry(const std::string& entry, std::string& out, std::string& error) const {
    std::lock_guard lock(_mutex);
    if (!_zip) {
        error = "the bundle was unloaded";
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(_zip, entry.c_str(), 0, &st) != 0) {
        error = "no such entry";
        return false;
    }
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((st.valid & needed) != needed) {
        error = "the entry does not declare its size";
        return false;
    }
    // The declared size decides the allocation below, so it is checked against what the archive
    // can hold first.
    bool fits = st.size <= kMaxEntryBytes && st.comp_size <= _fileSize;
    if (st.comp_method == ZIP_CM_STORE) {
        fits = fits && st.size == st.comp_size;
    } else if (st.comp_method == ZIP_CM_DEFLATE) {
        // With 10 compressed bytes the limit is 10 * 1032 + 64 = 10384, so a declared size of
        // 20000 is refused. Testing `fits` first means the product is computed only for a
        // compressed size within the file's size.
        fits = fits && st.size <= st.comp_size * kMaxDeflateRatio + 64;
    } else {
        error = fmt::format("compression method {} is not used by bundles", st.comp_method);
        return false;
    }
    if (!fits) {
        error = fmt::format("the entry declares {} bytes, more than its {} stored bytes can hold", st.size,
                            st.comp_size);
        return false;
    }
    zip_file_t* f = zip_fopen_index(_zip, st.index, 0);
    if (!f) {
        error = zip_strerror(_zip);
        return false;
    }
    std::string data(static_cast<std::size_t>(st.size), '\0');
    zip_uint64_t got = 0;
    bool ok = true;
    while (got < st.size) {
        const zip_int64_t n = zip_fread(f, data.data() + got, st.size - got);
        if (n <= 0) {
            // `got` is still below st.size here, so an early end and a read error both leave ok
            // false.
            ok = n == 0 && got == st.size;
            break;
        }
        got += static_cast<zip_uint64_t>(n);
    }
    // A final read at the end lets libzip check the CRC.
    char probe;
    // Anything but 0 means data beyond the declared size or a read error. For an empty entry this
    // is the only read.
    if (ok && zip_fread(f, &probe, 1) != 0) ok = false;
    // Runs even after a failed read, because the entry handle has to be released either way.
    if (zip_fclose(f) != 0) ok = false;
    if (!ok) {
        error = "the entry is damaged";
        return false;
    }
    out = std::move(data);
    return true;
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const {
    const BundleAsset* a = Find(assetName);
    if (!a) {
        Log::Error(fmt::format("Asset \"{}\" is not in asset bundle \"{}\"", assetName, _name));
        return std::nullopt;
    }
    // Checked before the no-file case, so an unloaded bundle gives nullopt for those assets too.
    // ReadEntry tests again under its lock, as an Unload can come in between.
    if (!isLoaded()) {
        Log::Error(fmt::format("Asset bundle \"{}\" was unloaded", _name));
        return std::nullopt;
    }
    if (a->file.empty()) return std::string();
    std::string data, why;
    if (!ReadEntry(a->file, data, why)) {
        Log::Error(
            fmt::format("Asset \"{}\" in asset bundle \"{}\" cannot be read: {}", assetName, _name, why));
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<std::uint8_t>> AssetBundle::LoadBytes(std::string_view assetName) const {
    auto text = LoadText(assetName);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

// The two locks are taken one after the other, never together. A repeated call finds no handle and
// no registry entry and changes nothing; loading the path afterwards opens a new bundle.
void AssetBundle::Unload(bool) {
    {
        std::lock_guard lock(_mutex);
        if (_zip) zip_discard(_zip);
        _zip = nullptr;
    }
    Registry& r = Loaded();
    std::lock_guard lock(r.mutex);
    r.loaded.erase(std::remove_if(r.loaded.begin(), r.loaded.end(),
                                  [&](const std::shared_ptr<AssetBundle>& b) { return b.get() == this; }),
                   r.loaded.end());
}

}  // namespace engine
