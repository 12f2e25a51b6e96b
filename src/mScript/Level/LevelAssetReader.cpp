/*
 * Turns JSON data into level and area records. ReadAreaFile loads the text and passes it to
 * ReadAreaText, whose parser callback gives each finished level element to ReadLevel and then
 * drops it from the tree. The area's own name and bundle list are read from what remains once
 * parsing ends.
 */
#include "mScript/Level/LevelAssetReader.h"

#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/ItemType.h"

using engine::Json;
using nlohmann::json;

// The defaults written here are what a level gets for a key it leaves out; wild and lightning
// cards, for example, are shown unless the data says otherwise. The three data texts are stored as
// strings and not parsed here.
std::shared_ptr<LevelInfo> LevelAssetReader::ReadLevel(const json& j) {
    auto l = std::make_shared<LevelInfo>();
    l->IslandName = Json::Get<std::string>(j, "IslandName", "");
    l->BGMusicName = Json::Get<std::string>(j, "BGMusicName", "");
    l->BGMBundleName = Json::Get<std::string>(j, "BGMBundleName", "");
    l->BGname = Json::Get<std::string>(j, "BGname", "");
    l->BGBundleName = Json::Get<std::string>(j, "BGBundleName", "");
    l->cost = Json::Get<int32_t>(j, "cost", 0);
    l->levelIndex = Json::Get<int32_t>(j, "levelIndex", 0);
    l->time = Json::Get<int32_t>(j, "time", 0);
    l->ShowWild = Json::Get<bool>(j, "ShowWild", true);
    l->ShowLightning = Json::Get<bool>(j, "ShowLightning", true);
    l->handCardCount = Json::Get<int32_t>(j, "handCardCount", 0);
    if (auto it = j.find("ItemNeeded"); it != j.end() && it->is_array()) {
        for (const json& v : *it) {
            // An entry that cannot be read as a number becomes -1 and is dropped with the
            // out-of-range ones, so the cast below only sees values from 0 to kItemTypeCount - 1.
            int t = Json::As<int>(v, -1);
            if (t >= 0 && t < kItemTypeCount) l->ItemNeeded.push_back(static_cast<ItemType>(t));
        }
    }
    l->WildWeight = Json::Get<float>(j, "WildWeight", 100.0f);
    l->LightningWeight = Json::Get<float>(j, "LightningWeight", 0.0f);
    l->BlackWeight = Json::Get<float>(j, "BlackWeight", 0.0f);
    l->RedWeight = Json::Get<float>(j, "RedWeight", 0.0f);
    l->FlowerWeight = Json::Get<float>(j, "FlowerWeight", 0.0f);
    l->AddMinusHandCard = Json::Get<int32_t>(j, "AddMinusHandCard", 0);
    l->TotalSpecialCardCount = Json::Get<int32_t>(j, "TotalSpecialCardCount", 1);
    l->TutorialLevel = Json::Get<bool>(j, "TutorialLevel", false);
    l->DrawSpecificPool = Json::Get<bool>(j, "DrawSpecificPool", false);
    l->DrawSpecificHand = Json::Get<bool>(j, "DrawSpecificHand", false);
    // Only 1 selects RepeatTillFinish; any other number, such as 2, falls back to RepeatTillWin.
    // The particle below follows the same pattern.
    l->RepeatType =
        Json::Get<int>(j, "RepeatType", 0) == 1 ? RepeatType::RepeatTillFinish : RepeatType::RepeatTillWin;
    l->InGameParticle =
        Json::Get<int>(j, "InGameParticle", 0) == 1 ? InGameParticle::Snow : InGameParticle::None;
    l->IsCardCase = Json::Get<bool>(j, "IsCardCase", false);
    l->SpecialChanceTier1 = Json::Get<float>(j, "SpecialChanceTier1", 0.0f);
    l->SpecialChanceTier2 = Json::Get<float>(j, "SpecialChanceTier2", 0.0f);
    l->SpecialChanceTier3 = Json::Get<float>(j, "SpecialChanceTier3", 0.0f);
    l->SpecialChanceTier4 = Json::Get<float>(j, "SpecialChanceTier4", 0.0f);
    l->LevelDataText = Json::Get<std::string>(j, "LevelDataText", "");
    l->HandCardDataText = Json::Get<std::string>(j, "HandCardDataText", "");
    l->TutorialData = Json::Get<std::string>(j, "TutorialData", "");
    return l;
}

std::shared_ptr<AreaInfo> LevelAssetReader::ReadAreaText(
    std::string_view text, const std::function<void(const json&, LevelInfo&)>& each) {
    auto a = std::make_shared<AreaInfo>();
    std::vector<std::shared_ptr<LevelInfo>> levels;
    // The root's keys are at depth 1 and the elements of its "LevelInfos" array at depth 2: each
    // element is read once the parser has it whole, then left out of the tree.
    bool levelsKey = false, inLevels = false;
    const json::parser_callback_t keep = [&](int depth, json::parse_event_t event, json& parsed) {
        using Event = json::parse_event_t;
        if (depth == 1) {
            // The flag holds until the next root key, so the strings of "islandInfoNames", also at
            // depth 2, are not taken for levels. Keys inside a level lie deeper and do not reach
            // this branch.
            if (event == Event::key) levelsKey = parsed == "LevelInfos";
            if (event == Event::array_start) inLevels = levelsKey;
            if (event == Event::array_end) inLevels = false;
            return true;
        }
        // Start events must return true: refusing an element there would discard it before its
        // content had been parsed.
        if (!inLevels || depth != 2 ||
            (event != Event::object_end && event != Event::array_end && event != Event::value))
            return true;
        levels.push_back(ReadLevel(parsed));
        // This has to run before false is returned, since the element's JSON is discarded
        // afterwards. The callback may also change the record.
        if (each) each(parsed, *levels.back());
        return false;
    };
    // The last argument turns exceptions off, so broken text yields a discarded value that fails
    // the object test below. By then the callback may already have seen the levels before the
    // fault.
    const json j = json::parse(text.begin(), text.end(), keep, false);
    if (!j.is_object()) return nullptr;
    a->Name = Json::Get<std::string>(j, "Name", "");
    if (auto it = j.find("islandInfoNames"); it != j.end() && it->is_array()) {
        for (const json& v : *it)
            if (v.is_string()) a->islandInfoNames.push_back(v.get<std::string>());
    }
    a->LevelInfos = std::move(levels);
    return a;
}

std::shared_ptr<AreaInfo> LevelAssetReader::ReadAreaFile(const std::string& path) {
    std::string text;
    std::shared_ptr<AreaInfo> area;
    // The text is parsed only if the file could be read, and both failures share one warning.
    if (!engine::Files::ReadAllText(path, text) || !(area = ReadAreaText(text))) {
        engine::Log::Warning("Cannot read area data " + path);
        return nullptr;
    }
    return area;
}
