/*
 * Reads the JSON list of bundles and their files into a local result, so out is changed only when
 * the text is accepted.
 */
#include "mScript/DownloadManage/UpdateRes.h"

#include "engine/util/Json.h"

bool UpdateRes::TryParse(std::string_view text, UpdateRes& out) {
    nlohmann::json j;
    if (!engine::Json::TryParse(text, j) || !j.is_object()) return false;
    UpdateRes parsed;
    const auto list = j.find("Reslist");
    // A missing list is accepted as empty; one that is not an array rejects the text.
    if (list != j.end()) {
        if (!list->is_array()) return false;
        for (const auto& entry : *list) {
            if (!entry.is_object()) continue;
            ResVersion rv;
            rv.name = engine::Json::Get<std::string>(entry, "name", "");
            const auto files = entry.find("files");
            if (files != entry.end() && files->is_array()) {
                for (const auto& f : *files) {
                    // Malformed entries are skipped one by one, so the remaining files still
                    // count.
                    if (!f.is_object()) continue;
                    rv.files.push_back({engine::Json::Get<int>(f, "version", 0),
                                        engine::Json::Get<std::string>(f, "url", "")});
                }
            }
            parsed.Reslist.push_back(std::move(rv));
        }
    }
    out = std::move(parsed);
    return true;
}
