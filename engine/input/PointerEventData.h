#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// What a pointer handler is told. Positions are screen pixels from the bottom-left. The object
// pointers are valid for the call only.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    int button = 0;
    int clickCount = 1;
    bool dragging = false;
    float scrollDelta = 0;
    GameObject* pointerPress = nullptr;           // the object the press went to
    GameObject* pointerCurrentRaycast = nullptr;  // the object under the pointer
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
