/*
 * Turns a folder into one ZIP archive in three stages. It collects the visible files as sorted
 * relative paths, then settles the manifest, either parsed from the folder or generated from the
 * file list, and finally writes the manifest and the files through libzip to a temporary file that
 * is renamed over the target. The sorted list carries the work from stage to stage: lookups,
 * manifest order and entry order all rest on it. A failure at any stage returns false with a
 * reason, and the target path is not touched before the rename.
 */
#include "engine/bundle/BundlePacker.h"

#include <fmt/format.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <set>

#include "engine/bundle/BundleManifest.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr time_t kFixedTime = 315532800 + 86400;  // 1980-01-02: valid in ZIP's DOS time in any zone

bool ReadFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Tests every part of the path, so "art/.cache/a.png" is hidden by its folder. The path must be
// relative to the packed root, or a dot folder above the root would hide everything.
bool Hidden(const fs::path& rel) {
    for (const auto& part : rel) {
        const std::string s = part.string();
        if (!s.empty() && s[0] == '.') return true;
    }
    return false;
}

}  // namespace

bool BundlePacker::PackFolder(const std::string& folder, const std::string& outFile, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    const fs::path root(folder);
    if (!fs::is_directory(root, ec)) return fail("not a folder: " + folder);

    std::vector<std::string> files;  // relative, '/'-separated
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path rel = fs::relative(it->path(), root, ec);
        if (ec || Hidden(rel)) continue;
        files.push_back(rel.generic_string());
    }
    if (ec) return fail("cannot list " + folder + ": " + ec.message());
    // Directory iteration has no fixed order. Sorting makes the result repeatable, and the binary
    // search below depends on it.
    std::sort(files.begin(), files.end());

    std::vector<BundleAsset> assets;
    std::string manifestText;
    const auto own = std::find(files.begin(), files.end(), BundleManifest::FileName);
    if (own != files.end()) {
        // The manifest gets its own entry first in the archive, so it must not stay in the list
        // and be added twice.
        files.erase(own);
        if (!ReadFile(root / BundleManifest::FileName, manifestText))
            return fail("cannot read manifest.json");
        std::string why;
        if (!BundleManifest::Parse(manifestText, assets, &why)) return fail(why);
        for (const BundleAsset& a : assets) {
            if (!a.file.empty() && !std::binary_search(files.begin(), files.end(), a.file))
                return fail(fmt::format("asset \"{}\" lists missing file \"{}\"", a.name, a.file));
        }
        // Only what the manifest lists goes in.
        std::set<std::string> listed;
        // Several assets may name the same file; the set stores it once and keeps the order
        // sorted.
        for (const BundleAsset& a : assets)
            if (!a.file.empty()) listed.insert(a.file);
        files.assign(listed.begin(), listed.end());
    } else {
        std::set<std::string> names;
        for (const std::string& f : files) {
            const fs::path p(f);
            // "ui/bg1.png" becomes the asset "ui/bg1". The extension is dropped, so "ui/bg1.json"
            // beside it gives the same name and packing fails.
            BundleAsset a{(p.parent_path() / p.stem()).generic_string(), BundleManifest::TypeForFile(f), f};
            if (!names.insert(a.name).second) return fail("two files give the asset name " + a.name);
            assets.push_back(std::move(a));
        }
        manifestText = BundleManifest::Write(assets);
    }

    const fs::path out(outFile);
    if (!out.parent_path().empty()) fs::create_directories(out.parent_path(), ec);
    // The temporary file sits beside the target, which keeps the rename within one folder, and the
    // process id keeps two packers running at once apart.
    const std::string temp = outFile + fmt::format(".tmp-{}", static_cast<long>(::getpid()));
    fs::remove(temp, ec);
    int err = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) return fail("cannot create " + temp);

    std::list<std::string> keep;  // libzip reads the buffers at close
    auto add = [&](const std::string& entry, std::string data) {
        // A list never moves its elements, so the pointer handed to libzip stays valid as more
        // entries come. A growing vector could move short strings along with their characters.
        keep.push_back(std::move(data));
        zip_source_t* src = zip_source_buffer(zip, keep.back().data(), keep.back().size(), 0);
        if (!src) return false;
        const zip_int64_t idx = zip_file_add(zip, entry.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            // libzip takes over the source only when the add succeeds; after a failure it is still
            // ours to free.
            zip_source_free(src);
            return false;
        }
        zip_file_set_mtime(zip, static_cast<zip_uint64_t>(idx), kFixedTime, 0);
        // A PNG is compressed already: stored, it reads at copying speed.
        if (entry.ends_with(".png"))
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
        return true;
    };
    bool ok = add(BundleManifest::FileName, manifestText);
    std::string why = ok ? "" : "cannot add manifest.json";
    for (const std::string& f : files) {
        if (!ok) break;
        std::string data;
        if (!ReadFile(root / f, data)) {
            ok = false;
            why = "cannot read " + f;
        } else if (!add(f, std::move(data))) {
            ok = false;
            why = "cannot add " + f;
        }
    }
    if (!ok) {
        zip_discard(zip);
        fs::remove(temp, ec);
        return fail(why);
    }
    // The data is really written here. A failed close leaves the handle open, so the error text is
    // read first and the handle discarded after.
    if (zip_close(zip) != 0) {
        why = zip_strerror(zip);
        zip_discard(zip);
        fs::remove(temp, ec);
        return fail("cannot write " + outFile + ": " + why);
    }
    fs::rename(temp, out, ec);
    if (ec) {
        fs::remove(temp, ec);
        return fail("cannot replace " + outFile);
    }
    return true;
}

}  // namespace engine
