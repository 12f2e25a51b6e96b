#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mScript/Level/InGameParticle.h"
#include "mScript/Level/RepeatType.h"
#include "mScript/PlayerData/ItemType.h"

// One level's data asset. Assets are shared read-only: holders keep a pointer, none copies.
struct LevelInfo {
    std::string IslandName;  // localisation term
    std::string BGMusicName;
    std::string BGMBundleName;
    std::string BGname;
    std::string BGBundleName;  // "bg1bundle" .. "bg8bundle"
    int32_t cost = 0;
    int32_t levelIndex = 0;
    int32_t time = 0;
    bool ShowWild = true;
    bool ShowLightning = true;
    int32_t handCardCount = 0;
    std::vector<ItemType> ItemNeeded;
    float WildWeight = 100.0f;
    float LightningWeight = 0.0f;
    float BlackWeight = 0.0f;
    float RedWeight = 0.0f;
    float FlowerWeight = 0.0f;
    int32_t AddMinusHandCard = 0;
    int32_t TotalSpecialCardCount = 1;
    bool TutorialLevel = false;
    bool DrawSpecificPool = false;
    bool DrawSpecificHand = false;
    ::RepeatType RepeatType = ::RepeatType::RepeatTillWin;
    ::InGameParticle InGameParticle = ::InGameParticle::None;
    bool IsCardCase = false;
    float SpecialChanceTier1 = 0.0f;
    float SpecialChanceTier2 = 0.0f;
    float SpecialChanceTier3 = 0.0f;
    float SpecialChanceTier4 = 0.0f;
    std::string LevelDataText;  // compact layout JSON; empty when the asset has none
    int32_t layoutOf = 0;       // with no text of its own: the campaign level (1-based) whose layout it deals
    std::string HandCardDataText;  // fixed stock JSON; empty when absent
    std::string TutorialData;      // name of the tutorial script asset; empty for none

    int ShowIndex(bool isMasterLevel) const;
    std::string ShowWorldName(bool isMasterLevel) const;
    // The localisation term of the world a level belongs to.
    static std::string WorldTerm(bool isMasterLevel, int levelIndex);
    // Editor tool: the boosters the layout calls for.
    void UpdateItemNeeded();
};
