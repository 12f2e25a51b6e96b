#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "mScript/Level/HandLevelData.h"
#include "mScript/Level/LevelData.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/LevelReport.h"
#include "mScript/Level/TextAsset.h"

// Reads and writes the three JSON forms of a layout.
class LevelLoader {
  public:
    // Null for a missing level or a layout the table could not deal.
    // Where the text of a level that names another's layout ("layoutOf") comes from; the game's
    // area manager sets it, tools that read texts only leave it unset.
    using LayoutSource = const std::string* (*)(const LevelInfo&);
    static void SetLayoutSource(LayoutSource source) { s_layoutSource = source; }
    static std::shared_ptr<LevelData> GetLevel(const LevelInfo* levelInfo);
    static std::shared_ptr<LevelData> GetLevel(const std::shared_ptr<LevelInfo>& levelInfo) {
        return GetLevel(levelInfo.get());
    }
    static std::shared_ptr<HandLevelData> GetHandLevel(const LevelInfo* levelinfo);
    static std::shared_ptr<HandLevelData> GetHandLevel(const std::shared_ptr<LevelInfo>& levelinfo) {
        return GetHandLevel(levelinfo.get());
    }
    static LevelReport GetLevelReport(const TextAsset& textAsset);

    // Compact form: null when the text is not JSON or breaks the layout invariants.
    static std::shared_ptr<LevelData> ReadCompact(std::string_view text);
    static std::string WriteCompact(const LevelData& data);
    // Long form: read as it is, without checks.
    static std::shared_ptr<LevelData> ReadLong(std::string_view text);
    static std::string WriteLong(const LevelData& data);
    static std::shared_ptr<HandLevelData> ReadHand(std::string_view text);
    static std::string WriteHand(const HandLevelData& data);

    // Ids 0..n-1 in order, covers naming existing cards, -1 only alone, no cover cycle.
    static bool IsDealable(const LevelData& data, std::string* fault = nullptr);

  private:
    static inline LayoutSource s_layoutSource = nullptr;
};
