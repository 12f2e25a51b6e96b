#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// One island's layout, read from the island's bundle (the asset is named like its bundle). The
// bundle comes from a download, so the reader checks every field's kind and keeps nothing it
// cannot read; the builder still checks indices and counts against the scene and the area.
struct IslandInfo {
    struct ObjectInfo {
        int index = 0;  // which of the scene's prepared objects
        engine::Vector3 localScale{1.0f, 1.0f, 1.0f};
        engine::Vector3 localPosition;
        bool isFont = false;  // drawn in the front layer, over the level buttons
    };

    std::string bg;  // the background picture: a texture asset of the same bundle
    engine::Vector2 bgSize;
    engine::Vector2 bgPos;
    engine::Vector3 bgScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 btnsScale{1.0f, 1.0f, 1.0f};
    std::vector<engine::Vector3> btnsPos;
    engine::Vector3 LigntDotScale{1.0f, 1.0f, 1.0f};
    std::vector<engine::Vector3> LigntDotPos;
    // Entry n - 1: the path dots shown when n levels of the island are unlocked.
    std::vector<int> LigntDotShowIndex;
    std::vector<ObjectInfo> objects;
    // Entry 0 on the previous island's side, entry 1 on the next island's side.
    std::vector<ObjectInfo> boatInfos;

    // False, with the first fault in error, when the text is not a whole layout; out is then
    // left unchanged.
    static bool Parse(std::string_view text, IslandInfo& out, std::string* error = nullptr);
    static std::string Write(const IslandInfo& info);
};
