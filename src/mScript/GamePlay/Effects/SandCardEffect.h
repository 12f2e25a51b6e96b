/*
 * Marks a card as covered by sand: a tap goes straight on to the callback and a match does
 * nothing.
 */
#pragma once

#include "engine/core/Component.h"
#include "mScript/GamePlay/Effects/ICardEffect.h"

class SandCardEffect : public engine::Component, public ICardEffect {
  public:
    void OnClick(const std::function<void()>& Callback) override {
        if (Callback) Callback();
    }
    void OnMatch() override {}
    CardEffectType GetCardEffectType() const override { return CardEffectType::SAND; }
};
