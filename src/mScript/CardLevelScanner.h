#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "mScript/Level/TextAsset.h"

// Development tool: appends a report of every layout in `assets` to a file in the data folder.
class CardLevelScanner : public engine::Component {
  public:
    std::vector<TextAsset> assets;
    std::string FileName = "AllLevelDatas.txt";

    // Appends one indented report per asset, each followed by a line break.
    static bool Scan(const std::vector<TextAsset>& assets, const std::string& path);
    // The long-form copies of the campaign's layouts ("levels/scanner.json" in the data assets).
    static std::vector<TextAsset> CampaignAssets();
    // Development option: a scanner over the whole campaign, which reports before its first frame.
    static CardLevelScanner* CreateForCampaign();

  protected:
    void Start() override;
};
