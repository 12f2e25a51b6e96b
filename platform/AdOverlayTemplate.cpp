/*
 * Builds the object tree of the advertisement window and registers the builder under the overlay's
 * template name. AdOverlay finds the close button, kind label and countdown by their paths under
 * "Frame", so renaming one of these nodes here leaves that part unconnected there.
 */
#include "platform/AdOverlayTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/AdOverlay.h"

namespace platform {

namespace {

engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 pos,
                            engine::Vector2 size) {
    // Created with a RectTransform as its transform, which is what makes the cast on the next line
    // valid.
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size,
                    int fontSize, const char* text) {
    auto* t = Node(name, parent, pos, size)->gameObject()->AddComponent<engine::Text>();
    t->SetFontSize(fontSize);
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    t->SetText(text);
    // Labels must not catch clicks: the "X" label covers the whole close button and would
    // otherwise stand in its way.
    t->raycastTarget = false;
    return t;
}

engine::GameObject* Build(engine::Transform* parent) {
    auto* root = engine::GameObject::Create<engine::RectTransform>(AdOverlay::kTemplate, parent);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // A high order, to draw above canvases with lower ones.
    canvas->SetSortingOrder(32000);
    auto* frame = Node("Frame", root->transform(), {0, 0}, {1920, 1080});
    frame->Stretch();
    frame->gameObject()->AddComponent<engine::Image>()->SetColor({0.06f, 0.07f, 0.1f, 1.0f});
    Label("Title", frame, {0, 160}, {1400, 120}, 84, "Advertisement");
    // Left empty here; AdOverlay writes the kind once after instantiating and the countdown on
    // each step.
    Label("Kind", frame, {0, 40}, {1400, 80}, 44, "");
    Label("Countdown", frame, {0, -80}, {1400, 80}, 36, "");
    auto* close = Node("Close", frame, {0, 0}, {110, 110});
    // Anchored to one corner, so the offset below is measured from there and the button follows it
    // at other frame sizes.
    close->SetAnchors({1, 1}, {1, 1});
    close->SetAnchoredPosition({-90, -90});
    close->gameObject()->AddComponent<engine::Image>()->SetColor({0.85f, 0.85f, 0.88f, 1.0f});
    close->gameObject()->AddComponent<engine::Button>();
    Label("X", close, {0, 0}, {110, 110}, 60, "X")->SetColor({0.1f, 0.1f, 0.12f, 1.0f});
    return root;
}

}  // namespace

// Only stores the builder; it has to run before the overlay is first instantiated by name.
void AdOverlayTemplate::Register() {
    engine::Templates::Register(AdOverlay::kTemplate, &Build);
}

}  // namespace platform
