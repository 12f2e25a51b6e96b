#pragma once

#include <functional>

#include "mScript/GamePlay/Effects/CardEffectType.h"

// An obstacle on a table card: how it passes a tap on and how it takes a match.
class ICardEffect {
  public:
    virtual ~ICardEffect() = default;
    virtual void OnClick(const std::function<void()>& Callback) = 0;
    virtual void OnMatch() = 0;
    virtual CardEffectType GetCardEffectType() const = 0;
};
