#pragma once

#include <string>

#include <nlohmann/json.hpp>

class PlayerStatusData;
class PersistentData;
class PlayerMoneyManager;
class LotteryBoxController;
class InventoryManager;

// The starting values the boot scene gives its records: "boot/boot.json" in the data assets, with
// the progress record shaped from the campaign the level generator wrote ("levels/campaign.json").
class BootDefaults {
  public:
    // Reads both files; a missing or broken one is warned about and its part stays at the code defaults.
    static BootDefaults Load();
    static BootDefaults Load(const std::string& assetsFolder);

    void ApplyTo(PlayerStatusData& status) const;
    void ApplyTo(PersistentData& progress) const;
    void ApplyTo(PlayerMoneyManager& money) const;
    void ApplyTo(LotteryBoxController& lottery) const;
    void ApplyTo(InventoryManager& inventory) const;

    nlohmann::json boot = nlohmann::json::object();
    nlohmann::json campaign = nlohmann::json::object();
};
