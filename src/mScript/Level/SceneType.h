/*
 * The kind of scene SceneTransitor holds as current and passes through its events.
 */
#pragma once

enum class SceneType {
    LevelType = 0,
    AreaType = 1,
    WorldType = 2,
};
