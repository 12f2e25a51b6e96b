/*
 * Joins a card's rank and suit data, its scene renderers and one current surface effect in a
 * single object. The references to renderers and effects point at parts of the card's template,
 * and the methods pick which of them are visible. Match combines CardData with the current effect,
 * so the same rank and suit can match differently once an effect is put on or removed.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/input/BoxCollider2D.h"
#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCardData.h"
#include "mScript/GamePlay/Effects/DeepReedCardEffect.h"
#include "mScript/GamePlay/Effects/ICardEffect.h"
#include "mScript/GamePlay/Effects/ReedCardEffect.h"
#include "mScript/GamePlay/Effects/WaterCardEffect.h"

// A card with a rank and a suit, and at most one surface effect.
class NormalCard : public Card {
  public:
    static constexpr float WaterDissovleTime = 1.0f;
    static constexpr const char* WaterLockBG = "WaterLockBG";
    static constexpr const char* SandLockBG = "SandLockBG";
    static constexpr const char* SandBG = "SandBG";
    static constexpr const char* BonusBack = "BonusBack";
    static constexpr const char* BonusFront = "BonusFront";

    // Held by value, so the pointer from GetCardData() is valid only as long as this card is.
    // After a change here, call SetCardLook to bring the sprites into line.
    NormalCardData CardData;
    engine::Ref<engine::GameObject> BreakStoneObject;
    engine::Ref<engine::SpriteRenderer> StoneRenderer;
    engine::Ref<engine::SpriteRenderer> WaterRenderer;
    engine::Ref<engine::ParticleSystem> WaterParticles;
    // Matters only under deep reeds: false makes Match compare suits, true makes it compare ranks.
    // Putting on plain reeds sets it to false.
    bool onShooting = false;
    engine::Ref<engine::BoxCollider2D> collider2d;
    float BreakStoneAnimationTime = 0.5f;
    engine::Ref<DeepReedCardEffect> DeepReedEffect;
    engine::Ref<ReedCardEffect> ReedEffect;
    engine::Ref<engine::SpriteRenderer> SuitIconRenderer;
    engine::Ref<engine::SpriteRenderer> RankRenderer;
    engine::Ref<engine::SpriteRenderer> CornerRankRenderer;
    engine::Ref<engine::SpriteRenderer> SuitRenderer;
    engine::Ref<engine::SpriteRenderer> SuitIcon0Renderer;
    engine::Ref<engine::SpriteRenderer> rankBack0, rankBack1, suitBack0, suitBack1, bSuitBack0, bSuitBack1,
        leafback0, leafback1;
    bool IsBonusCard = false;
    bool sandLocked = false;
    // Set by SetWaterLocked together with the locked back. ResetLook changes the back but leaves
    // this flag as it is.
    bool waterLocked = false;
    engine::Ref<WaterCardEffect> WaterEffect;

    // The effect now on the card, or null.
    ICardEffect* currentEffect() const;
    CardEffectType CurrentEffectType() const;

    void SetCardLook(const std::string& cardTheme) override;
    ICardData* GetCardData() override { return &CardData; }
    void OnAwake() override;
    void OnClick() override;
    void OnMatch() override;
    void Reset() override;
    bool Match(Card* theOtherCard) override;
    void Transparency(bool b) override;
    void Back(bool b) override;

    void SetBG(const std::string& atlas, const std::string& bg);
    void SetSandBG(const std::string& atlas) { SetBG(atlas, SandBG); }
    void SetCardLookBonus(const std::string& effectAtlas);
    // The plain back of the theme.
    void ResetLook(const std::string& cardTheme);

    void InitEffectFromString(const std::string& effectString, const std::string& effectAtlas);
    // On a card without an effect, REEDS, WATER or DEEP_REEDS can be switched on; SAND and NONE do
    // nothing here.
    void ToggleSurfaceEffect(CardEffectType newEffect, bool onOff);
    void RemoveAllEffect();
    void SetWaterLocked(const std::string& effectAtlas);
    void SetSandLocked(const std::string& effectAtlas);
    engine::Routine PlayBreakStone(std::function<void()> OnComplete);
    void PlayWaterDissovleEffect();

  private:
    // Changes the reference only; showing or hiding the effect's object is left to the caller.
    void SetCurrentEffect(engine::Component* effect) { _currentEffect = effect; }

    engine::Ref<engine::Component> _currentEffect;
    // Where the template put the back's rank marks (a ten moves them).
    float _rankBack0X = 0.0f, _rankBack1X = 0.0f;
    // Keeps a repeated OnAwake from overwriting the two stored places.
    bool _marksKnown = false;
};
