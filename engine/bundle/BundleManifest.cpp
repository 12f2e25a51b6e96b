/*
 * Converts between a bundle's manifest text and its list of assets, and picks an asset type from a
 * file extension. Parse and Write agree on the format: Write leaves out an empty file and Parse
 * reads its absence as empty.
 */
#include "engine/bundle/BundleManifest.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/util/Json.h"

namespace engine {

bool BundleManifest::Parse(std::string_view text, std::vector<BundleAsset>& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    nlohmann::json j;
    std::string parseError;
    if (!Json::TryParse(text, j, &parseError)) return fail("manifest is not JSON: " + parseError);
    if (!j.is_object() || !j.contains("assets") || !j["assets"].is_array())
        return fail("manifest has no \"assets\" array");
    // Filled locally and moved out at the end, so a failure at a late entry leaves the caller's
    // list untouched.
    std::vector<BundleAsset> assets;
    std::set<std::string> names;
    for (const auto& entry : j["assets"]) {
        if (!entry.is_object()) return fail("manifest entry is not an object");
        BundleAsset a;
        a.name = Json::Get<std::string>(entry, "name", "");
        a.type = Json::Get<std::string>(entry, "type", "bytes");
        a.file = Json::Get<std::string>(entry, "file", "");
        if (a.name.empty()) return fail("manifest entry without a name");
        // Lookups go by name and stop at the first match, so a second asset with the same name
        // could not be reached.
        if (!names.insert(a.name).second) return fail("asset listed twice: " + a.name);
        assets.push_back(std::move(a));
    }
    out = std::move(assets);
    return true;
}

std::string BundleManifest::Write(const std::vector<BundleAsset>& assets) {
    nlohmann::json list = nlohmann::json::array();
    for (const BundleAsset& a : assets) {
        nlohmann::json e = {{"name", a.name}, {"type", a.type}};
        if (!a.file.empty()) e["file"] = a.file;
        list.push_back(std::move(e));
    }
    return Json::Dump(nlohmann::json{{"assets", std::move(list)}}, 2) + "\n";
}

// Looks at the text after the last dot, ignoring case: "icon.PNG" gives "texture", while
// "a.png.bak" or a name without a dot gives "bytes".
std::string BundleManifest::TypeForFile(std::string_view file) {
    const auto dot = file.rfind('.');
    std::string ext = dot == std::string_view::npos ? std::string() : std::string(file.substr(dot + 1));
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == "json") return "json";
    if (ext == "txt") return "text";
    if (ext == "png") return "texture";
    if (ext == "wav" || ext == "ogg") return "audio";
    return "bytes";
}

}  // namespace engine
