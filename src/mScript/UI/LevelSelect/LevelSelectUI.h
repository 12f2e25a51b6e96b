#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/panel/UIPanel.h"
#include "engine/ui/Text.h"

struct LevelInfo;
struct LevelProgressionData;

// The level-begin popup ("UIE - LevelSelect"). For now: the level's number and Play, which loads
// the level; the stars, price and boosters come with the popup's own issue.
class LevelSelectUI : public engine::Component {
  public:
    engine::Ref<engine::UIPanel> LevelSelectContainer;
    engine::Ref<engine::Text> LevelText;
    bool _loadingLevel = false;

    void Open(const LevelInfo* levelInfo, int index, const LevelProgressionData& progression,
              bool isMasterLevel);
    void Play();
    void Close();
    // The popup is on screen (showing or shown).
    bool IsOpen() const;
    const LevelInfo* levelInfo() const { return _levelInfo; }

  private:
    const LevelInfo* _levelInfo = nullptr;
    int _index = 0;
    bool _isMasterLevel = false;
};
