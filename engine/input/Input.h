#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

// One raw pointer change, in screen pixels (origin bottom-left, y up).
struct PointerChange {
    enum class Kind { Down, Move, Up, Scroll };
    Kind kind = Kind::Move;
    Vector2 position;
    int button = 0;
    float scroll = 0;
};

// Mouse and keyboard state of this frame. The window and tests queue changes; they take effect at
// the next frame's input step, in the order queued.
class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
    static int touchCount();

    static void SimulatePointerDown(Vector2 position, int button = 0);
    static void SimulatePointerMove(Vector2 position);
    static void SimulatePointerUp(Vector2 position, int button = 0);
    // Down and up at the same place within the next frame.
    static void SimulateClick(Vector2 position);
    static void SimulateScroll(float amount, Vector2 position);
    static void SimulateKeyDown(KeyCode key);
    static void SimulateKeyUp(KeyCode key);
    // Down in the next frame, up in the one after.
    static void SimulateKeyPress(KeyCode key);
    static void SimulateText(const std::string& utf8);

    // The input step: clears last frame's edges, applies what was queued.
    static void BeginFrame();
    // The pointer changes applied this frame, in order (the event system routes them).
    static const std::vector<PointerChange>& pointerChanges();
    static void Reset();

  private:
    struct KeyChange {
        KeyCode key;
        bool down;
        int delayFrames;
    };
    struct State {
        Vector2 mouse;
        std::bitset<3> held, down, up;
        std::bitset<static_cast<size_t>(KeyCode::Count)> keysHeld, keysDown, keysUp;
        Vector2 scroll;
        std::string text, queuedText;
        std::vector<PointerChange> queued, applied;
        std::vector<KeyChange> queuedKeys;
    };
    static State& state();
};

}  // namespace engine
