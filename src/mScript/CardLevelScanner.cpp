/*
 * Turns level layouts into a text report appended to a file in the data folder. CreateForCampaign
 * makes a game object with a scanner and fills its assets from scanner.json; Start then passes
 * that list to Scan, which takes the figures for each layout from LevelLoader. The assets must be
 * set before Start runs, and a later run adds its reports after the earlier ones.
 */
#include "mScript/CardLevelScanner.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/Level/LevelLoader.h"

using engine::Files;

void CardLevelScanner::Start() {
    Scan(assets, Files::Combine(engine::Paths::dataPath(), FileName));
}

bool CardLevelScanner::Scan(const std::vector<TextAsset>& assets, const std::string& path) {
    std::string out;
    for (const TextAsset& asset : assets) {
        const LevelReport r = LevelLoader::GetLevelReport(asset);
        nlohmann::ordered_json j;
        j["cardCount"] = r.cardCount;
        j["deepGrassCount"] = r.deepGrassCount;
        j["grassCount"] = r.grassCount;
        j["layers"] = r.layers;
        j["name"] = r.name;
        j["othersCount"] = r.othersCount;
        j["par"] = r.par;
        j["sandCount"] = r.sandCount;
        j["waterCount"] = r.waterCount;
        // Each report is a JSON object of its own, so the file is a sequence of objects and not
        // one JSON document.
        out += j.dump(4);
        out += '\n';
    }
    // One append for the whole run keeps the file whole if the write fails.
    return Files::AppendText(path, out);
}

std::vector<TextAsset> CardLevelScanner::CampaignAssets() {
    std::vector<TextAsset> assets;
    std::string text;
    nlohmann::json j;
    const std::string path = Files::Combine(engine::Paths::assetsPath(), "levels/scanner.json");
    if (!Files::ReadAllText(path, text) || !engine::Json::TryParse(text, j)) {
        engine::Log::Warning("Cannot read level layouts " + path);
        return assets;
    }
    auto list = j.find("assets");
    // Valid JSON without an "assets" array gives an empty list with no warning, unlike the
    // unreadable file above.
    if (list == j.end() || !list->is_array()) return assets;
    for (const auto& e : *list)
        assets.push_back(
            {engine::Json::Get<std::string>(e, "name", ""), engine::Json::Get<std::string>(e, "text", "")});
    return assets;
}

CardLevelScanner* CardLevelScanner::CreateForCampaign() {
    auto* scanner = engine::GameObject::Create("CardLevelScanner")->AddComponent<CardLevelScanner>();
    scanner->assets = CampaignAssets();
    return scanner;
}
