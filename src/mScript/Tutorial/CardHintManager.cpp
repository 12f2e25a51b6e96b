/*
 * Shows hints by parenting them to a card or button and hides them by deactivating and resetting,
 * so the same objects serve again. Glows and hands come from pools through their InUse flag, while
 * dark marks move between a free list and a map keyed by the card's transform. The Create calls do
 * nothing while _on is false; hiding and ToggleItemHint do not look at it. Showing ends with
 * SetActive(true), because CardHint picks its animation on being enabled.
 */
#include "mScript/Tutorial/CardHintManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateFields.h"
#include "mScript/Level/LevelInfo.h"
#include "mScript/Level/SceneTransitor.h"

using engine::Vector3;

void CardHintManager::Awake() {
    // The name is taken here, while the list still holds its first mark: CreateBlackHint removes
    // entries from it and later needs the name to make new ones.
    if (blackHintsPfb.empty() && !blackHints.empty() && blackHints.front())
        blackHintsPfb = blackHints.front()->Prototype;
}

CardHint* CardHintManager::Copy(const CardHint& of) {
    engine::GameObject* go = engine::Templates::Instantiate(of.Prototype, transform());
    CardHint* hint = go ? go->GetComponent<CardHint>() : nullptr;
    // The copy keeps the template name so that it can itself be passed to Copy.
    if (hint != nullptr && hint->Prototype.empty()) hint->Prototype = of.Prototype;
    return hint;
}

// Returns the first free hint, or adds a copy of the first entry when all are taken: with two
// hints in use, the pool grows to three. It does not mark the hint, so the caller must call
// ToggleInUse(true) or the next call hands out the same one. An empty pool gives null, as there is
// nothing to copy.
CardHint* CardHintManager::FromPool(std::vector<engine::Ref<CardHint>>& pool) {
    for (const auto& ref : pool)
        if (CardHint* hint = ref.get(); hint && !hint->InUse) return hint;
    if (pool.empty() || !pool.front()) return nullptr;
    CardHint* hint = Copy(*pool.front());
    if (hint == nullptr) return nullptr;
    hint->gameObject()->SetActive(true);
    pool.emplace_back(hint);
    return hint;
}

// On the viewer's side of the card: its forward axis along the world's puts that side at -z.
void CardHintManager::Place(CardHint& hint, engine::Transform* parent, float nearZ) {
    engine::Transform* t = hint.transform();
    t->SetParent(parent, false);
    t->SetLocalRotation(engine::Quaternion::identity());
    // With nearZ 10, a parent facing along the world's forward axis gets local z -10, and one
    // turned the other way gets +10, which its own rotation turns back to the same side.
    const float facing = Vector3::Dot(parent->forward(), Vector3::forward());
    t->SetLocalPosition({0.0f, 0.0f, facing > 0.0f ? -nearZ : nearZ});
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Only attaches the mark. CreateYellowCardHint later shows it wherever it was attached, without
// placing it again.
void CardHintManager::InitYellowCardParent(engine::Transform* stackTransform) {
    CardHint* yellow = YellowCardHint.get();
    if (yellow == nullptr || stackTransform == nullptr) return;
    yellow->transform()->SetParent(stackTransform, false);
    yellow->transform()->SetLocalPosition({0.0f, 0.0f, -0.1f});
}

void CardHintManager::CreateGreenCardHint(engine::Transform* parent) {
    if (!_on || parent == nullptr) return;
    CardHint* hint = IsTutorial ? GetHandCardHints() : GetGreenCardHint();
    if (hint == nullptr) return;
    Place(*hint, parent, 10.0f);
    hint->ToggleInUse(true);
    if (IsTutorial && first) {
        SceneTransitor* transitor = SceneTransitor::Instance();
        const LevelInfo* level = transitor ? transitor->CurrentLevelInfo : nullptr;
        if (level != nullptr && level->levelIndex == 1) {
            // Must come before SetActive, since OnEnable reads the flag. This happens once per
            // manager, for the first tutorial hint on level 1, which then starts directly in its
            // loop.
            hint->SetImmediately(true);
            first = false;
        }
    }
    hint->gameObject()->SetActive(true);
}

void CardHintManager::CreateArrowHint(engine::Transform* parent) {
    if (!_on || parent == nullptr) return;
    CreateGreenCardHint(parent);
    // The green or hand hint above appears in both modes, the arrow only outside tutorials.
    if (IsTutorial) return;
    if (engine::GameObject* arrow = Arrow.get()) {
        arrow->transform()->SetParent(parent, false);
        arrow->transform()->SetLocalRotation(engine::Quaternion::identity());
        arrow->transform()->SetLocalPosition({0.0f, 0.0f, 100.0f});
        arrow->SetActive(true);
    }
}

void CardHintManager::CreateBlackHint(engine::Transform* parent) {
    if (!_on || parent == nullptr) return;
    const engine::Ref<engine::Transform> key(parent);
    // One mark per card: a repeated call leaves the present one alone. An entry whose hint is gone
    // falls through and is overwritten below.
    if (auto it = blackHintsDic.find(key); it != blackHintsDic.end() && it->second) return;
    CardHint* hint = nullptr;
    // Takes marks off the free list until a live one turns up, dropping dead entries on the way. A
    // mark in use is therefore in the map and not in the list.
    while (!blackHints.empty() && hint == nullptr) {
        hint = blackHints.front().get();
        blackHints.erase(blackHints.begin());
    }
    if (hint == nullptr) {
        engine::GameObject* go = engine::Templates::Instantiate(blackHintsPfb, transform());
        hint = go ? go->GetComponent<CardHint>() : nullptr;
        if (hint == nullptr) return;
        if (hint->Prototype.empty()) hint->Prototype = blackHintsPfb;
        go->SetActive(true);
    }
    blackHintsDic[key] = engine::Ref<CardHint>(hint);
    Place(*hint, parent, 10.0f);
    hint->ToggleInUse(true);
    hint->gameObject()->SetActive(true);
}

void CardHintManager::HideBlackHint(engine::Transform* parent) {
    auto it = blackHintsDic.find(engine::Ref<engine::Transform>(parent));
    if (it == blackHintsDic.end()) return;
    if (CardHint* hint = it->second.get()) {
        hint->gameObject()->SetActive(false);
        // The flag is cleared directly and the reset called by hand, because ToggleInUse(false)
        // skips the reset when the flag is already off.
        hint->InUse = false;
        hint->ResetAnimation();
        blackHints.emplace_back(hint);
    }
    blackHintsDic.erase(it);
}

void CardHintManager::CreatCricleHint(engine::Transform* parent) {
    if (!_on || parent == nullptr) return;
    CardHint* circle = cricle.get();
    if (circle == nullptr) return;
    Place(*circle, parent, 9.0f);
    // There is a single circle, so moving it while shown needs an off and on again to make
    // OnEnable play its animation from the start.
    if (circle->InUse) {
        circle->ToggleInUse(false);
        circle->gameObject()->SetActive(false);
    }
    circle->ToggleInUse(true);
    circle->gameObject()->SetActive(true);
}

void CardHintManager::CreateYellowCardHint() {
    if (!_on || IsTutorial) return;
    if (CardHint* yellow = YellowCardHint.get()) {
        yellow->ToggleInUse(true);
        yellow->gameObject()->SetActive(true);
    }
}

// Works with one hint of its own, copied from the first hand hint when first needed and then kept.
// Switching off just hides it, so the next call can place the same object on another button.
void CardHintManager::ToggleItemHint(engine::Transform* parent, bool onoff) {
    if (!onoff) {
        if (CardHint* hint = itemHint.get()) hint->gameObject()->SetActive(false);
        return;
    }
    if (parent == nullptr) return;
    if (!itemHint && !handCardHints.empty() && handCardHints.front()) {
        itemHint = engine::Ref<CardHint>(Copy(*handCardHints.front()));
    }
    CardHint* hint = itemHint.get();
    if (hint == nullptr) return;
    Place(*hint, parent, 10.0f);
    // Comes after Place, which sets the scale to 1.
    hint->transform()->SetLocalScale({100.0f, 100.0f, 1.0f});
    for (engine::SpriteRenderer* sr : hint->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sr->SetSortingOrder(200);
    hint->ToggleInUse(true);
    hint->SetImmediately(true);
    hint->gameObject()->SetActive(true);
}

void CardHintManager::DeleteItemHint() {
    if (CardHint* hint = itemHint.get()) engine::GameObject::Destroy(hint->gameObject());
    // With the reference cleared, the next ToggleItemHint that switches on makes a new copy.
    itemHint.reset();
}

void CardHintManager::Off(CardHint* hint) {
    if (hint == nullptr) return;
    hint->gameObject()->SetActive(false);
    hint->InUse = false;
    hint->ResetAnimation();
}

void CardHintManager::TurnOffAllHint(bool gameEnd) {
    for (const auto& ref : handCardHints)
        Off(ref.get());
    for (const auto& ref : GreenCardHints)
        Off(ref.get());
    // Dark marks are hidden here only at the game's end; otherwise they stay until HideBlackHint
    // takes them off card by card.
    if (gameEnd)
        for (const auto& [card, ref] : blackHintsDic)
            Off(ref.get());
    Off(cricle.get());
    if (CardHint* hint = itemHint.get()) hint->gameObject()->SetActive(false);
    if (engine::GameObject* arrow = Arrow.get()) arrow->SetActive(false);
    if (CardHint* yellow = YellowCardHint.get()) {
        yellow->InUse = false;
        yellow->gameObject()->SetActive(false);
    }
    --Sema;
}

VI_TEMPLATE_COMPONENT(CardHintManager, f.Field("handCardHints", &CardHintManager::handCardHints);
                      f.Field("GreenCardHints", &CardHintManager::GreenCardHints);
                      f.Field("blackHints", &CardHintManager::blackHints);
                      f.Field("blackHintsPfb", &CardHintManager::blackHintsPfb);
                      f.Ref("YellowCardHint", &CardHintManager::YellowCardHint);
                      f.Ref("Arrow", &CardHintManager::Arrow); f.Ref("cricle", &CardHintManager::cricle););
