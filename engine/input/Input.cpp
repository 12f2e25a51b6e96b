/*
 * Simulate calls only append to queues; BeginFrame drains them once per frame into lasting held
 * state and one-frame edges, which the query functions then read. All of it lives in the one State
 * object behind state(), so pollers and readers of pointerChanges() see the same frame. A change
 * queued after BeginFrame has run stays invisible until the next BeginFrame.
 */
#include "engine/input/Input.h"

#include "engine/render/RenderModule.h"

namespace engine {

Input::State& Input::state() {
    // Whoever feeds input needs the frame's input step, even in a scene with nothing drawn.
    RenderModule::Register();
    static State s;
    return s;
}

namespace {
// Must pass before a button indexes the three-bit sets, since bitset's operator[] has no range
// check. Buttons such as -1 or 3 simply read as not pressed.
bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
size_t K(KeyCode k) {
    return static_cast<size_t>(k);
}
}  // namespace

bool Input::GetMouseButtonDown(int b) {
    return ValidButton(b) && state().down[b];
}
bool Input::GetMouseButton(int b) {
    return ValidButton(b) && state().held[b];
}
bool Input::GetMouseButtonUp(int b) {
    return ValidButton(b) && state().up[b];
}
Vector3 Input::mousePosition() {
    return Vector3(state().mouse.x, state().mouse.y, 0);
}
Vector2 Input::mouseScrollDelta() {
    return state().scroll;
}
bool Input::GetKeyDown(KeyCode k) {
    return k < KeyCode::Count && state().keysDown[K(k)];
}
bool Input::GetKey(KeyCode k) {
    return k < KeyCode::Count && state().keysHeld[K(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return k < KeyCode::Count && state().keysUp[K(k)];
}
bool Input::anyKeyDown() {
    return state().keysDown.any() || state().down.any();
}
const std::string& Input::inputString() {
    return state().text;
}
int Input::touchCount() {
    return state().held[0] ? 1 : 0;
}

void Input::SimulatePointerDown(Vector2 p, int button) {
    state().queued.push_back({PointerChange::Kind::Down, p, button, 0});
}
void Input::SimulatePointerMove(Vector2 p) {
    state().queued.push_back({PointerChange::Kind::Move, p, 0, 0});
}
void Input::SimulatePointerUp(Vector2 p, int button) {
    state().queued.push_back({PointerChange::Kind::Up, p, button, 0});
}
// Both changes land in one BeginFrame, so that frame reports down and up together while held ends
// false and touchCount() is 0.
void Input::SimulateClick(Vector2 p) {
    SimulatePointerDown(p);
    SimulatePointerUp(p);
}
void Input::SimulateScroll(float amount, Vector2 p) {
    state().queued.push_back({PointerChange::Kind::Scroll, p, 0, amount});
}
void Input::SimulateKeyDown(KeyCode k) {
    state().queuedKeys.push_back({k, true, 0});
}
void Input::SimulateKeyUp(KeyCode k) {
    state().queuedKeys.push_back({k, false, 0});
}
void Input::SimulateKeyPress(KeyCode k) {
    state().queuedKeys.push_back({k, true, 0});
    // The delay of 1 spans one frame: the first BeginFrame applies the press and lowers the delay
    // to 0, the second applies the release.
    state().queuedKeys.push_back({k, false, 1});
}
void Input::SimulateText(const std::string& utf8) {
    state().queuedText += utf8;
}

void Input::BeginFrame() {
    State& s = state();
    s.down.reset();
    s.up.reset();
    s.keysDown.reset();
    s.keysUp.reset();
    s.scroll = Vector2::zero();
    s.text = std::move(s.queuedText);
    // A moved-from string has unspecified contents, so it is emptied before more text is appended.
    s.queuedText.clear();
    s.applied.clear();
    // After the clear, the swap hands over this frame's changes and leaves the queue empty,
    // keeping the old buffer for reuse.
    s.applied.swap(s.queued);
    for (const PointerChange& c : s.applied) {
        // The position is taken from each change, even one with a button out of range.
        s.mouse = c.position;
        switch (c.kind) {
            case PointerChange::Kind::Down:
                if (ValidButton(c.button)) s.down[c.button] = s.held[c.button] = true;
                break;
            case PointerChange::Kind::Up:
                if (ValidButton(c.button)) {
                    s.up[c.button] = true;
                    s.held[c.button] = false;
                }
                break;
            case PointerChange::Kind::Scroll:
                s.scroll.y += c.scroll;
                break;
            case PointerChange::Kind::Move:
                break;
        }
    }
    // Changes still waiting are gathered here in their order and become the queue for the next
    // frame.
    std::vector<KeyChange> later;
    for (KeyChange& k : s.queuedKeys) {
        if (k.delayFrames > 0) {
            --k.delayFrames;
            later.push_back(k);
            continue;
        }
        if (k.key >= KeyCode::Count) continue;
        if (k.down) {
            // A repeated down for a key already held raises no new edge; only the change from up
            // to down does.
            if (!s.keysHeld[K(k.key)]) s.keysDown[K(k.key)] = true;
            s.keysHeld[K(k.key)] = true;
        } else {
            s.keysUp[K(k.key)] = true;
            s.keysHeld[K(k.key)] = false;
        }
    }
    s.queuedKeys.swap(later);
}

const std::vector<PointerChange>& Input::pointerChanges() {
    return state().applied;
}

void Input::Reset() {
    // Queued changes go as well, so nothing queued before a reset is applied after it.
    state() = State{};
}

}  // namespace engine
