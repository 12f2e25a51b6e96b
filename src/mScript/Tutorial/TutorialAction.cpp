/*
 * Gives tutorial steps null-tolerant lookups of the display, table cards and waste card, plus a
 * card's screen position. The lookups start from the level reference, so it must be set before a
 * step uses them.
 */
#include "mScript/Tutorial/TutorialAction.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/util/Log.h"
#include "mScript/Card/Card.h"
#include "mScript/Level/LevelManager.h"

// Kinds without authored fields can keep this default, which ignores its input.
void TutorialAction::Read(const nlohmann::json& fields) {
    (void)fields;
}

LevelUIManager* TutorialAction::Display() const {
    LevelManager* table = Table();
    return table ? table->LvlUIManager.get() : nullptr;
}

Card* TutorialAction::TableCard(int id) const {
    LevelManager* table = Table();
    Card* card = table ? table->getPoolCard(id) : nullptr;
    // A missing table takes this path too, so callers must check for null.
    if (card == nullptr)
        engine::Log::Warning("Tutorial: card " + std::to_string(id) + " is not on the table");
    return card;
}

Card* TutorialAction::WasteCard() const {
    LevelManager* table = Table();
    Card* card = table ? table->PeekStack() : nullptr;
    if (card == nullptr) engine::Log::Warning("Tutorial: the waste has no card");
    return card;
}

engine::Vector3 TutorialAction::ScreenPos(Card* card) {
    engine::Camera* camera = engine::Camera::main();
    // Without a card or camera the result is a default vector, which callers cannot tell from a
    // real position.
    if (card == nullptr || camera == nullptr) return {};
    const engine::Vector3 p = camera->WorldToScreenPoint(card->transform()->position());
    return {p.x, p.y, 0.0f};
}
