#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"

namespace engine {

// Routes this frame's pointer changes to the topmost hit UI element or world collider, through
// the handler interfaces found up the parents. A press released over the same handler clicks,
// unless a drag of another object or a gesture past its threshold took the pointer.
class EventSystem {
  public:
    // The input step (after Input::BeginFrame).
    static void Process();
    // The topmost object under the screen point, or null.
    static GameObject* Raycast(Vector2 screenPoint);
    // Every object under the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
    static bool IsPointerOverGameObject();
    // The focused object (an input field being edited), or null.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);
    // The press in progress will not click.
    static void CancelClick();
    // Pixels the pointer must travel before a drag begins.
    static float dragThreshold() { return s_dragThreshold; }
    static void SetDragThreshold(float px) { s_dragThreshold = px; }
    static void Reset();

    // The first object from `go` up the parents holding a component of interface I, with them.
    template <class I>
    static GameObject* FindHandlerObject(GameObject* go, std::vector<I*>* handlers = nullptr) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
            GameObject* o = t->gameObject();
            bool found = false;
            for (const auto& c : o->components()) {
                if (!c->isActiveAndEnabled()) continue;
                if (auto* h = dynamic_cast<I*>(c.get())) {
                    found = true;
                    if (handlers) handlers->push_back(h);
                }
            }
            if (found) return o;
        }
        return nullptr;
    }

  private:
    static void Handle(const PointerChange& change);
    struct State {
        Ref<GameObject> pressRaw, press, click, drag, collider;
        Vector2 pressPosition, last;
        bool pressed = false, dragging = false, clickCancelled = false;
        Ref<GameObject> selected;
        bool overObject = false;
    };
    static State& state();
    static inline float s_dragThreshold = 10.0f;
};

}  // namespace engine
