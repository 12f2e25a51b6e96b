#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SceneTransitor;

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

    engine::Ref<SceneTransitor> ScenetransitorRef;

    // The campaign level by its 0-based index; false (and a log line) when there is none.
    bool LoadLevel(int level);
    bool LoadMasterLevel(int level);

    static void ResetStatics();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
