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

// Guards memory against a damaged or hostile archive declaring huge entries.
constexpr zip_uint64_t kMaxEntryBytes = 512ull * 1024 * 1024;

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<AssetBundle>> loaded;
};

Registry& Loaded() {
    static Registry* r = new Registry();  // outlives bundles released at exit
    return *r;
}

std::string KeyOf(const std::string& path) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(fs::path(path), ec);
    return ec ? path : canonical.string();
}

}  // namespace

AssetBundle::~AssetBundle() {
    if (_zip) zip_discard(_zip);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
        Log::Error(fmt::format("Cannot load asset bundle \"{}\": {}", name, why));
        return nullptr;
    };
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) return fail("no such file " + path);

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
    bundle->_zip = zip;
    bundle->_name = name;
    bundle->_path = KeyOf(path);

    std::string manifestText, error;
    if (!bundle->ReadEntry(BundleManifest::FileName, manifestText)) return fail("no readable manifest.json");
    if (!BundleManifest::Parse(manifestText, bundle->_assets, &error)) return fail(error);
    for (const BundleAsset& a : bundle->_assets) {
        if (!a.file.empty() && zip_name_locate(zip, a.file.c_str(), 0) < 0)
            return fail(fmt::format("asset \"{}\" lists missing file \"{}\"", a.name, a.file));
    }
    return bundle;
}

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

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    {
        Registry& r = Loaded();
        const std::string key = KeyOf(path);
        std::lock_guard lock(r.mutex);
        for (const auto& b : r.loaded) {
            if (b->_path == key) return b;
        }
    }
    return Register(Open(path));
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

const BundleAsset* AssetBundle::Find(std::string_view assetName) const {
    const auto it = std::find_if(_assets.begin(), _assets.end(),
                                 [&](const BundleAsset& a) { return a.name == assetName; });
    return it == _assets.end() ? nullptr : &*it;
}

bool AssetBundle::Contains(std::string_view assetName) const {
    return Find(assetName) != nullptr;
}

bool AssetBundle::ReadEntry(const std::string& entry, std::string& out) const {
    std::lock_guard lock(_mutex);
    if (!_zip) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(_zip, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    if (st.size > kMaxEntryBytes) return false;
    zip_file_t* f = zip_fopen_index(_zip, st.index, 0);
    if (!f) return false;
    std::string data(static_cast<std::size_t>(st.size), '\0');
    zip_uint64_t got = 0;
    bool ok = true;
    while (got < st.size) {
        const zip_int64_t n = zip_fread(f, data.data() + got, st.size - got);
        if (n <= 0) {
            ok = n == 0 && got == st.size;
            break;
        }
        got += static_cast<zip_uint64_t>(n);
    }
    // A final read at the end lets libzip check the CRC.
    char probe;
    if (ok && zip_fread(f, &probe, 1) != 0) ok = false;
    if (zip_fclose(f) != 0) ok = false;
    if (!ok) return false;
    out = std::move(data);
    return true;
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) const {
    const BundleAsset* a = Find(assetName);
    if (!a) {
        Log::Error(fmt::format("Asset \"{}\" is not in asset bundle \"{}\"", assetName, _name));
        return std::nullopt;
    }
    if (!isLoaded()) {
        Log::Error(fmt::format("Asset bundle \"{}\" was unloaded", _name));
        return std::nullopt;
    }
    if (a->file.empty()) return std::string();
    std::string data;
    if (!ReadEntry(a->file, data)) {
        Log::Error(fmt::format("Asset \"{}\" in asset bundle \"{}\" cannot be read", assetName, _name));
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<std::uint8_t>> AssetBundle::LoadBytes(std::string_view assetName) const {
    auto text = LoadText(assetName);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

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
