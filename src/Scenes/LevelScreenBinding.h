#pragma once

namespace engine {
class GameObject;
}
class LevelManager;

// What joins the level screen to the table when the scene is built, as scene data would: the
// buttons the table handles (undo, the refills, End Game, the last chance, the end panel's rows).
class LevelScreenBinding {
  public:
    static void Bind(LevelManager& table, engine::GameObject* screen);
};
