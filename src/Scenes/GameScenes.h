#pragma once

class SceneTransitor;

// The game's scenes beyond the boot records: the launch objects of the boot scene, the templates
// of the boot bundle, and the "island" and "level" scenes.
class GameScenes {
  public:
    // Build indices of the two play scenes.
    static constexpr int IslandIndex = 1;
    static constexpr int LevelIndex = 2;
    // The boot loader's own bundle.
    static constexpr const char* BootBundleName = "bootloader";

    // Adds the launch objects to the boot scene being built; the switcher is the boot scene's own.
    static void AddBootObjects(SceneTransitor* transitor);
    static void RegisterPlayScenes();
    static void RegisterTemplates();
    static void BuildIsland();
    static void BuildLevel();
};
