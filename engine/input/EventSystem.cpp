/*
 * Turns the frame's pointer changes into handler calls on objects. Process gives each change to
 * the gesture recognisers and then to Handle, which looks up the topmost hit shape and searches up
 * the parents for a handler. One static State carries a press from Down through Move to Up, so
 * drag and release events reach the objects chosen at the press even after the pointer has left
 * them. The selection lives in the same State and is dropped by a press outside the selected
 * object.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/EventHandlers.h"
#include "engine/input/GestureKit.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Shapes are in draw order; the last one that takes the point is on top.
const HitShape* TopHit(const DrawList& list, Vector2 p) {
    const auto& hits = list.hits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (it->clip && !it->clip->Contains(p)) continue;
        if (!PointInConvex(it->corners, 4, p)) continue;
        // Only shapes that are not in the world have a Graphic as target, so isWorld must be
        // tested before the cast.
        if (!it->isWorld && !static_cast<Graphic*>(it->target)->IsRaycastLocationValid(p)) continue;
        return &*it;
    }
    return nullptr;
}

template <class I, class F>
GameObject* Send(GameObject* from, F&& call) {
    // The handlers are gathered before the first call, so one that changes the components or
    // parents does not disturb the search.
    std::vector<I*> handlers;
    GameObject* target = EventSystem::FindHandlerObject<I>(from, &handlers);
    for (I* h : handlers)
        call(h);
    return target;
}

void SendMouse(GameObject* go, void (IMouseHandler::*fn)()) {
    if (!go) return;
    std::vector<IMouseHandler*> handlers;
    for (const auto& c : go->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<IMouseHandler*>(c.get())) handlers.push_back(h);
    }
    for (IMouseHandler* h : handlers)
        (h->*fn)();
}

}  // namespace

EventSystem::State& EventSystem::state() {
    static State s;
    return s;
}

void EventSystem::Reset() {
    state() = State{};
}

GameObject* EventSystem::Raycast(Vector2 p) {
    const HitShape* hit = TopHit(RenderPipeline::Hits(), p);
    return hit ? hit->object : nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<GameObject*> out;
    const auto& hits = RenderPipeline::Hits().hits();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (it->clip && !it->clip->Contains(p)) continue;
        if (!PointInConvex(it->corners, 4, p)) continue;
        if (!it->isWorld && !static_cast<Graphic*>(it->target)->IsRaycastLocationValid(p)) continue;
        out.push_back(it->object);
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject() {
    Vector3 m = Input::mousePosition();
    const HitShape* hit = TopHit(RenderPipeline::Hits(), Vector2(m.x, m.y));
    // A world collider on top gives false, so only UI counts here.
    return hit && !hit->isWorld;
}

GameObject* EventSystem::currentSelectedGameObject() {
    return state().selected.get();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    State& s = state();
    GameObject* old = s.selected.get();
    if (old == go) return;
    // Stored before the callbacks: an OnDeselect handler sees the new selection, and setting the
    // same one again returns early instead of recursing.
    s.selected = go;
    if (old) {
        std::vector<IDeselectHandler*> handlers;
        for (const auto& c : old->components())
            if (auto* h = dynamic_cast<IDeselectHandler*>(c.get())) handlers.push_back(h);
        for (IDeselectHandler* h : handlers)
            h->OnDeselect();
    }
}

void EventSystem::CancelClick() {
    state().clickCancelled = true;
}

void EventSystem::Process() {
    const auto& changes = Input::pointerChanges();
    if (changes.empty()) {
        // Recognisers still get their frame tick when the pointer did nothing.
        GestureKit::Tick();
        return;
    }
    for (const PointerChange& c : changes) {
        // Recognisers go first, so one that calls CancelClick on a release stops the click Handle
        // would send for that same release.
        GestureKit::Feed(c);
        Handle(c);
    }
    GestureKit::Tick();
}

void EventSystem::Handle(const PointerChange& c) {
    State& s = state();
    PointerEventData e;
    e.position = c.position;
    e.button = c.button;
    e.pressPosition = s.pressPosition;
    // Measured from the previous change of whatever kind or button, since last is updated before
    // the switch: (100, 50) to (104, 47) gives (4, -3).
    e.delta = c.position - s.last;
    s.last = c.position;
    switch (c.kind) {
        case PointerChange::Kind::Down: {
            if (c.button != 0) return;
            const HitShape* hit = TopHit(RenderPipeline::Hits(), c.position);
            GameObject* raw = hit ? hit->object : nullptr;
            s.pressed = true;
            s.dragging = false;
            s.clickCancelled = false;
            s.pressPosition = c.position;
            e.pressPosition = c.position;
            e.pointerCurrentRaycast = raw;
            s.pressRaw = raw;
            // Runs before OnPointerDown, so a handler that selects its own object there is not
            // undone. A press on a child of the selected object keeps the selection.
            if (s.selected && (!raw || !raw->transform()->IsChildOf(s.selected->transform())))
                SetSelectedGameObject(nullptr);
            GameObject* down =
                Send<IPointerDownHandler>(raw, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
            s.click = FindHandlerObject<IPointerClickHandler>(raw);
            // Without a down handler the click object stands in, so the release still has an
            // object to start its search from.
            s.press = down ? down : s.click.get();
            s.drag = FindHandlerObject<IDragHandler>(raw);
            s.collider = hit && hit->isWorld ? raw : nullptr;
            if (GameObject* col = s.collider.get()) SendMouse(col, &IMouseHandler::OnMouseDown);
            break;
        }
        case PointerChange::Kind::Move: {
            if (!s.pressed) return;
            e.pointerPress = s.press.get();
            if (GameObject* col = s.collider.get()) SendMouse(col, &IMouseHandler::OnMouseDrag);
            // Straight distance from the press, not path length: at the default threshold of 10, a
            // move of (6, 8) begins the drag and (6, 7), about 9.2, does not.
            if (!s.dragging && s.drag && (c.position - s.pressPosition).magnitude() >= s_dragThreshold) {
                s.dragging = true;
                e.dragging = true;
                Send<IBeginDragHandler>(s.drag.get(), [&](IBeginDragHandler* h) { h->OnBeginDrag(e); });
                // The drag belongs to another object: the press is over, no click.
                if (s.press.get() != s.drag.get()) {
                    if (GameObject* p = s.press.get())
                        Send<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
                    // Up would otherwise send this object a second OnPointerUp.
                    s.press = nullptr;
                    s.clickCancelled = true;
                }
            }
            // Not an else: the change that begins a drag also delivers its first OnDrag.
            if (s.dragging && s.drag) {
                e.dragging = true;
                Send<IDragHandler>(s.drag.get(), [&](IDragHandler* h) { h->OnDrag(e); });
            }
            break;
        }
        case PointerChange::Kind::Up: {
            if (c.button != 0 || !s.pressed) return;
            s.pressed = false;
            const HitShape* hit = TopHit(RenderPipeline::Hits(), c.position);
            GameObject* raw = hit ? hit->object : nullptr;
            e.pointerCurrentRaycast = raw;
            e.pointerPress = s.press.get();
            if (GameObject* p = s.press.get())
                Send<IPointerUpHandler>(p, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
            GameObject* clickNow = FindHandlerObject<IPointerClickHandler>(raw);
            // Handler objects are compared, not hit shapes, so pressing one child of a button and
            // releasing over another still clicks if neither child handles clicks itself.
            if (!s.clickCancelled && clickNow && clickNow == s.click.get())
                Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
            if (s.dragging && s.drag) {
                e.dragging = true;
                Send<IEndDragHandler>(s.drag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(e); });
            }
            if (GameObject* col = s.collider.get()) {
                SendMouse(col, &IMouseHandler::OnMouseUp);
                if (hit && hit->isWorld && raw == col && !s.clickCancelled)
                    SendMouse(col, &IMouseHandler::OnMouseUpAsButton);
            }
            s.press = nullptr;
            s.click = nullptr;
            s.drag = nullptr;
            s.collider = nullptr;
            s.dragging = false;
            break;
        }
        case PointerChange::Kind::Scroll: {
            // Scrolling needs no press and goes to what is under the pointer now.
            const HitShape* hit = TopHit(RenderPipeline::Hits(), c.position);
            e.scrollDelta = c.scroll;
            if (hit) Send<IScrollHandler>(hit->object, [&](IScrollHandler* h) { h->OnScroll(e); });
            break;
        }
    }
}

}  // namespace engine
