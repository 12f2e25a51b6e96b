/*
 * Reads two boot JSON files and copies their values onto the records the game starts with. Load
 * fills boot and campaign, putting an empty object in place of a bad file, and touches no record.
 * Each ApplyTo overload then picks its own section of boot, and the progress overload also shapes
 * its areas and levels from campaign. The overloads do not depend on each other and can run in any
 * order after Load.
 */
#include "mScript/DUtility/BootDefaults.h"

#include <algorithm>

#include "engine/util/Files.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/DUtility/SaveJson.h"
#include "mScript/Lottery/LotteryBoxController.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/PlayerData/PlayerStatusFields.h"
#include "mScript/Progression/PersistentData.h"

using nlohmann::json;

namespace {

// The result is an object in every case, so callers can search it without checking its type.
// Reading comes before parsing, so a file that cannot be read is reported without any parser text.
json ReadObject(const std::string& path) {
    std::string text;
    json value;
    std::string error;
    if (!engine::Files::ReadAllText(path, text) || !engine::Json::TryParse(text, value, &error) ||
        !value.is_object()) {
        engine::Log::Warning("Boot data " + path + " could not be read" +
                             (error.empty() ? "" : ": " + error));
        return json::object();
    }
    return value;
}

const json& Section(const json& root, const char* key) {
    // The function returns a reference, so the fallback must be static to outlive the call.
    static const json kEmpty = json::object();
    auto it = root.find(key);
    return it != root.end() && it->is_object() ? *it : kEmpty;
}

}  // namespace

BootDefaults BootDefaults::Load() {
    return Load(engine::Paths::assetsPath());
}

BootDefaults BootDefaults::Load(const std::string& assetsFolder) {
    BootDefaults d;
    d.boot = ReadObject(engine::Files::Combine(assetsFolder, "boot/boot.json"));
    d.campaign = ReadObject(engine::Files::Combine(assetsFolder, "levels/campaign.json"));
    return d;
}

void BootDefaults::ApplyTo(PlayerStatusData& status) const {
    const json& s = Section(boot, "PlayerStatusData");
// #f turns the member name into its JSON key, so renaming a listed member also changes the key
// that boot.json has to use.
#define BOOT_STATUS_FIELD(f) SaveJson::ReadKey(s, #f, status.f);
    PLAYER_STATUS_COPY_FIELDS(BOOT_STATUS_FIELD)
    PLAYER_STATUS_OTHER_FIELDS(BOOT_STATUS_FIELD)
#undef BOOT_STATUS_FIELD
}

void BootDefaults::ApplyTo(PersistentData& progress) const {
    ProgressionData& p = progress.playerProgresionData;
    const json& tuning = Section(boot, "ProgressionData");
    SaveJson::ReadKey(tuning, "worldNames", p.worldNames);

    auto areas = campaign.find("areas");
    // The lists are rebuilt from nothing and filled in step: areaNames[i] belongs to areaList[i].
    p.areaList.clear();
    p.areaNames.clear();
    if (areas != campaign.end() && areas->is_array()) {
        for (const json& area : *areas) {
            int levels = 0;
            std::string name;
            SaveJson::ReadKey(area, "levels", levels);
            SaveJson::ReadKey(area, "name", name);
            AreaLocationInfo info;
            // A negative count would turn into a huge size in the cast, so it is raised to 0
            // first: -3 gives an area without levels, 20 gives twenty default ones.
            info.levelProgressionDatas.resize(static_cast<std::size_t>(std::max(levels, 0)));
            p.areaList.push_back(std::move(info));
            p.areaNames.push_back(name);
        }
    }
    if (p.areaList.empty()) {
        // Without the campaign the game still needs one playable area.
        engine::Log::Warning("No campaign shape: the progress record starts with one area of 20 levels");
        AreaLocationInfo info;
        info.levelProgressionDatas.resize(20);
        p.areaList.push_back(std::move(info));
        p.areaNames.push_back("");
    }
    // A new player starts on area 0's first level; the rest is locked.
    p.areaList[0].Locked = false;
    // An area listed with 0 levels has no first level to unlock.
    if (!p.areaList[0].levelProgressionDatas.empty()) p.areaList[0].levelProgressionDatas[0].Locked = false;

    int masterLevels = 0;
    SaveJson::ReadKey(campaign, "masterLevels", masterLevels);
    // Resizing keeps the elements already there, so the area is replaced first; otherwise levels
    // from an earlier record would keep their state.
    p.MasterArea = AreaLocationInfo{};
    p.MasterArea.levelProgressionDatas.resize(static_cast<std::size_t>(std::max(masterLevels, 0)));
    if (!p.MasterArea.levelProgressionDatas.empty()) p.MasterArea.levelProgressionDatas[0].Locked = false;

    int atlantis = 0;
    int minimum = 3400;
    SaveJson::ReadKey(campaign, "atlantisLevels", atlantis);
    SaveJson::ReadKey(tuning, "minAtlantisLevels", minimum);
    // The larger count wins: 3000 levels against a minimum of 3400 give 3400 zeros, while 3600
    // levels give 3600.
    p.atlantisLevelProgress.assign(static_cast<std::size_t>(std::max(atlantis, minimum)), 0);
    // One article per campaign area.
    p.atlantisArticleProgress.assign(p.areaList.size(), false);
    p.CurrentAreaDict.clear();
    p.CurrentWorldIndex = 0;
}

void BootDefaults::ApplyTo(PlayerMoneyManager& money) const {
    const json& m = Section(boot, "PlayerMoneyManager");
    SaveJson::ReadKey(m, "ChangeFrequency", money.ChangeFrequency);
    SaveJson::ReadKey(m, "ChangeTotalTime", money.ChangeTotalTime);
    SaveJson::ReadKey(m, "Tier1CoinSprite", money.Tier1CoinSprite);
    SaveJson::ReadKey(m, "Tier2CoinSprite", money.Tier2CoinSprite);
    SaveJson::ReadKey(m, "Tier3CoinSprite", money.Tier3CoinSprite);
    SaveJson::ReadKey(m, "Tier4CoinSprite", money.Tier4CoinSprite);
    // An animated change needs at least one step of positive length.
    money.ChangeFrequency = std::max(money.ChangeFrequency, 1);
    // The negated comparison catches NaN as well as zero and negative times.
    if (!(money.ChangeTotalTime > 0.0f)) money.ChangeTotalTime = 1.0f;
}

void BootDefaults::ApplyTo(LotteryBoxController& lottery) const {
    const json& l = Section(boot, "LotteryBoxController");
    SaveJson::ReadKey(l, "MaxBoxMoveTimes", lottery.MaxBoxMoveTimes);
    SaveJson::ReadKey(l, "RangeSart", lottery.RangeSart);
    SaveJson::ReadKey(l, "RangeEnd", lottery.RangeEnd);
    SaveJson::ReadKey(l, "CurrentLotteryIndex", lottery.CurrentLotteryIndex);
    SaveJson::ReadKey(l, "CurrentBoxMoveTimes", lottery.CurrentBoxMoveTimes);
}

void BootDefaults::ApplyTo(InventoryManager& inventory) const {
    const json& section = Section(boot, "InventoryManager");
    auto items = section.find("Items");
    // Without an "Items" array the inventory keeps the list it had, whereas an empty array clears
    // it.
    if (items == section.end() || !items->is_array()) return;
    inventory.Items.clear();
    for (const json& j : *items) {
        // A fresh Item for each entry keeps values of the previous one from carrying over.
        Item item;
        SaveJson::ReadKey(j, "Type", item.Type);
        SaveJson::ReadKey(j, "InGameIcon", item.InGameIcon);
        SaveJson::ReadKey(j, "BannerIcon", item.BannerIcon);
        SaveJson::ReadKey(j, "ItemName", item.ItemName);
        SaveJson::ReadKey(j, "Description", item.Description);
        SaveJson::ReadKey(j, "UseMoney", item.UseMoney);
        SaveJson::ReadKey(j, "CoinCost", item.CoinCost);
        SaveJson::ReadKey(j, "MoneyCost", item.MoneyCost);
        inventory.Items.push_back(std::move(item));
    }
}
