#pragma once

namespace engine {
class GameObject;
}
class LevelManager;

// The level screen's buttons that the table handles: undo, the refills, End Game and the end panel's
// rows. Bound when the scene is built, as scene data would bind them.
class LevelScreenButtons {
  public:
    static void Bind(LevelManager& table, engine::GameObject* screen);
};
