/*
 * JumpIcon checks the request and starts a Flight routine, which opens the bag group if needed and
 * launches one icon after another. JumpCount holds the icons in the air across all flights. Landed
 * lowers it for each icon, and at zero starts CloseBag if setBag says a flight opened the group.
 * The bag is looked up by name because this object outlives the scenes that hold it.
 */
#include "mScript/UI/AnimationScript/JumpItemIconToBag.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "mScript/PlayerData/InventoryManager.h"

JumpItemIconToBag* JumpItemIconToBag::instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { JumpItemIconToBag::ResetStatics(); }};

// The map bar's bag group (the bag with the islands button) and its islands button.
struct BagGroup {
    engine::UIPanel* group = nullptr;
    engine::GameObject* islandButton = nullptr;
};

// Both fields stay null where the scene has no bag, so callers must test them.
BagGroup FindBag() {
    BagGroup bag;
    engine::GameObject* go = engine::GameObject::Find("BagAndIsland");
    if (go == nullptr) return bag;
    bag.group = go->GetComponent<engine::UIPanel>();
    if (engine::Transform* islands = go->transform()->Find("Islands"))
        bag.islandButton = islands->gameObject();
    return bag;
}

// An overlay canvas already has its world positions in screen pixels and needs no camera; other
// canvases project through their own.
engine::Vector2 ScreenOf(engine::Transform* t) {
    const engine::Canvas* c = t->gameObject()->GetComponentInParent<engine::Canvas>(true);
    const engine::Camera* cam = c != nullptr && c->renderMode() != engine::RenderMode::ScreenSpaceOverlay
                                    ? c->worldCamera()
                                    : nullptr;
    // A world-space canvas may have no camera assigned; the main one stands in.
    if (c != nullptr && c->renderMode() == engine::RenderMode::WorldSpace && cam == nullptr)
        cam = engine::Camera::main();
    return engine::RectTransformUtility::WorldToScreenPoint(cam, t->position());
}
}  // namespace

void JumpItemIconToBag::ResetStatics() {
    instance = nullptr;
}

void JumpItemIconToBag::Awake() {
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    if (engine::Image* icon = IconContainer.get()) icon->gameObject()->SetActive(false);
}

void JumpItemIconToBag::OnDestroy() {
    // A newer instance may have taken the slot; it must not be cleared by the old one.
    if (instance == this) instance = nullptr;
}

// Goes through screen space, since the transform may belong to a canvas with another camera or
// scale. With screenPoint the position is taken as pixels already.
engine::Vector3 JumpItemIconToBag::OnCanvas(engine::Transform* t, bool screenPoint) const {
    const engine::Vector2 screen =
        screenPoint ? engine::Vector2(t->position().x, t->position().y) : ScreenOf(t);
    engine::Vector3 world;
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    if (rect != nullptr &&
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen, nullptr, world))
        return world;
    return {screen.x, screen.y, 0.0f};
}

void JumpItemIconToBag::JumpIcon(ItemType type, int Count, engine::Transform* start, engine::Transform* end,
                                 bool needToChange) {
    if (Count <= 0) return;
    const Item* item = InventoryManager::Instance ? InventoryManager::Instance->GetItem(type) : nullptr;
    if (item == nullptr || start == nullptr) return;
    // The routine outlives this call, so it gets references that can be tested after each wait,
    // and its own sprite name.
    StartRoutine(Flight(type, Count, engine::Ref<engine::Transform>(start),
                        engine::Ref<engine::Transform>(end), needToChange, item->BannerIcon));
}

engine::Routine JumpItemIconToBag::Flight(ItemType type, int count, engine::Ref<engine::Transform> start,
                                          engine::Ref<engine::Transform> end, bool needToChange,
                                          std::string sprite) {
    BagGroup bag = FindBag();
    // Off the map there is no bag to fly to.
    if (bag.group == nullptr) co_return;
    if (!bag.group->IsVisible()) {
        // Remembers that the bag was opened here; a bag that was already showing is left open
        // after the flight.
        setBag = true;
        if (bag.islandButton != nullptr) bag.islandButton->SetActive(false);
        bag.group->Show();
    }
    // Icons of an earlier call are still in the air, so this batch holds back a little.
    if (JumpCount > 0) co_await engine::Wait::Seconds(kQueueWait);
    // The bag of an earlier island scene is gone: look it up again.
    if (!DefaultBagPosition) {
        bag = FindBag();
        if (bag.group != nullptr && bag.group->transform()->childCount() > 0)
            DefaultBagPosition = bag.group->transform()->GetChild(0);
    }
    engine::Transform* from = start.get();
    engine::Transform* to = end ? end.get() : DefaultBagPosition.get();
    engine::Image* templ = IconContainer.get();
    if (from == nullptr || to == nullptr || templ == nullptr) co_return;
    // Taken once, so later icons still launch from here if the start object disappears.
    const engine::Vector3 launch = OnCanvas(from, needToChange);
    for (int i = 0; i < count; ++i) {
        // Flights last longer than this gap (1.0 against 0.2 seconds), so JumpCount normally stays
        // above zero until the batch's last icon lands.
        if (i > 0) co_await engine::Wait::Seconds(kSpacing);
        // The target may have been destroyed during the wait, so it is resolved again for each
        // icon.
        engine::Transform* target = end ? end.get() : DefaultBagPosition.get();
        if (target == nullptr) co_return;
        // Counted before the tween exists; Landed takes it back once per icon.
        ++JumpCount;
        engine::GameObject* copy = engine::GameObject::Create<engine::RectTransform>("Icon", transform());
        auto* rect = static_cast<engine::RectTransform*>(copy->transform());
        const auto* model = static_cast<const engine::RectTransform*>(templ->transform());
        rect->SetSizeDelta(model->sizeDelta());
        rect->SetLocalScale(type == ItemType::AddFive || type == ItemType::Undo
                                ? engine::Vector3::one() * 30.0f
                                : model->localScale());
        auto* image = copy->AddComponent<engine::Image>();
        image->SetSprite(sprite);
        image->preserveAspect = true;
        image->raycastTarget = false;
        rect->SetPosition(launch);
        // Both callbacks below share this reference, which lets the later one see that the icon is
        // gone.
        engine::Ref<engine::GameObject> icon(copy);
        engine::Tween::Jump(rect, OnCanvas(target, false), engine::Random::Range(100.0f, 200.0f), 1,
                            kFlightTime)
            .OnComplete(this, [this, icon] { Landed(icon); })
            .OnKill(this, [this, icon] {
                // A flight cut short still counts as landed, so the bag closes.
                if (icon) Landed(icon);
            });
    }
}

void JumpItemIconToBag::Landed(engine::Ref<engine::GameObject> icon) {
    engine::GameObject* go = icon.get();
    // Completion and kill can both report the same icon; without this test JumpCount would drop
    // twice.
    if (go == nullptr || go->isDestroying()) return;
    go->SetActive(false);
    engine::GameObject::Destroy(go);
    JumpCount -= 1;
    // Other icons are still flying, or the bag was open beforehand.
    if (JumpCount > 0 || !setBag) return;
    setBag = false;
    StartRoutine(CloseBag());
}

engine::Routine JumpItemIconToBag::CloseBag() {
    BagGroup bag = FindBag();
    if (bag.group == nullptr) co_return;
    bag.group->Hide();
    co_await engine::Wait::Seconds(0.5f);
    // The scene may have changed while the bag was closing, so the earlier pointers can't be used.
    bag = FindBag();
    if (bag.islandButton != nullptr) bag.islandButton->SetActive(true);
}

VI_TEMPLATE_COMPONENT(JumpItemIconToBag, f.Ref("IconContainer", &JumpItemIconToBag::IconContainer););
