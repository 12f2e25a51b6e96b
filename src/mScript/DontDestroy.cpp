/*
 * Hands its own object to DontDestroyOnLoad as it wakes.
 */
#include "mScript/DontDestroy.h"

#include "engine/core/GameObject.h"

void DontDestroy::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}
