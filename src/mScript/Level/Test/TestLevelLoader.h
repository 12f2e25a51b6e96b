#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SceneTransitor;
struct LevelInfo;

// Debug loading of any level, and the two switches the table reads. Kept across scene changes.
class TestLevelLoader : public engine::Component {
  public:
    static TestLevelLoader* Instance;
    // Campaign levels are played as a first try (tutorial, the layout's own cards and stock).
    static bool LevelFirstTry;
    // The level start offers the free-booster picker whatever the level, the mode and the token.
    static bool LevelFreeitem;
    // A level to load once the launch has opened its first scene (-1 for none).
    static int LaunchLevel;
    // The same for a master level and for a level of the Atlantis track (both from 0).
    static int LaunchMasterLevel;
    static int LaunchAtlantisLevel;

    // The number of the first test layout.
    static constexpr int kFirstTestLevel = 21;

    // Special master test levels, 1 to 13.
    std::vector<std::shared_ptr<LevelInfo>> TestLevel3000;
    engine::Ref<SceneTransitor> ScenetransitorRef;
    // Test layouts, the first numbered 21, and the level that carries the one played.
    std::vector<std::string> testLevels;
    std::shared_ptr<LevelInfo> testLevel;

    // The campaign level by its 0-based index; false (and a log line) when there is none.
    bool LoadLevel(int level);
    bool LoadMasterLevel(int level);
    // Test layout `index` (21 and up) on the carrier level; false when there is none.
    bool LoadTestLevel(int index);
    // Special master test level 1 to 13 with the special pool; other numbers do nothing.
    bool LoadLevel_13(int level);
    // Appends the text to "LevelData/DuplicateData.txt" in the data folder.
    static void SaveDuplicateData(const std::string& Duplicate);
    // Reads the test levels from the levels folder; false when the file is missing or broken.
    bool LoadTestLevels(const std::string& path);
    bool LoadAtlantisLevel(int level);

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
