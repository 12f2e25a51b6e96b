/*
 * Draws a rank-and-suit card, decides what it matches and runs the reeds, water and stone shown on
 * it. SetCardLook turns CardData into sprites for the front and for the marks on the back, and can
 * run again on the same object after its rank or suit has changed. _currentEffect is the shared
 * state: ToggleSurfaceEffect, RemoveAllEffect and the water fade write it, while clicks, matching
 * and the back marks read it. Renderers, effects and the animation are tested before use, so a
 * template may lack some of them.
 */
#include "mScript/Card/NormalCard.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "mScript/Card/Deck.h"

namespace {

void Show(const engine::Ref<engine::SpriteRenderer>& r, bool on) {
    if (auto* p = r.get()) p->gameObject()->SetActive(on);
}

void SetSprite(const engine::Ref<engine::SpriteRenderer>& r, const std::string& atlas,
               const std::string& name) {
    if (auto* p = r.get()) p->SetSprite(Card::AtlasSprite(atlas, name));
}

void CopySprite(const engine::Ref<engine::SpriteRenderer>& to,
                const engine::Ref<engine::SpriteRenderer>& from) {
    if (to && from) to->SetSprite(from->sprite());
}

// Keeps the renderer's tint and changes only its alpha; SetWhite overwrites the tint as well.
void SetAlpha(const engine::Ref<engine::SpriteRenderer>& r, float a) {
    if (auto* p = r.get()) {
        engine::Color c = p->color();
        c.a = a;
        p->SetColor(c);
    }
}

void SetWhite(const engine::Ref<engine::SpriteRenderer>& r, float a) {
    if (auto* p = r.get()) p->SetColor(engine::Color(1.0f, 1.0f, 1.0f, a));
}

void SetLocalX(const engine::Ref<engine::SpriteRenderer>& r, float x) {
    if (auto* p = r.get()) {
        engine::Vector3 pos = p->transform()->localPosition();
        pos.x = x;
        p->transform()->SetLocalPosition(pos);
    }
}

std::string Lower(std::string s) {
    // std::tolower is undefined for negative char values, so the characters go through unsigned
    // char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

ICardEffect* NormalCard::currentEffect() const {
    // The effect is stored as a plain Component, so the cast finds its ICardEffect side; an empty
    // reference gives null, which means no effect.
    return dynamic_cast<ICardEffect*>(_currentEffect.get());
}

CardEffectType NormalCard::CurrentEffectType() const {
    ICardEffect* e = currentEffect();
    return e ? e->GetCardEffectType() : CardEffectType::NONE;
}

void NormalCard::OnAwake() {
    Card::OnAwake();
    collider2d = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    // Read once: on a card now showing a ten, a second reading would store 0.8 and -0.3 as the
    // template's places.
    if (!_marksKnown) {
        if (rankBack0) _rankBack0X = rankBack0->transform()->localPosition().x;
        if (rankBack1) _rankBack1X = rankBack1->transform()->localPosition().x;
        _marksKnown = true;
    }
}

// Rank cards and SUIT cards use different renderers, so each branch shows its own and hides the
// other's; one object can then change between the two kinds.
void NormalCard::SetCardLook(const std::string& cardTheme) {
    const std::string atlas = cardTheme;
    if (CardData.Rank != CardRank::SUIT) {
        SetSprite(CardFrontBgRenderer, atlas, NormalCardData::BackGroundString);
        SetSprite(CardBackRenderer, atlas, std::string(NormalCardData::CardbackString) + Deck::BackSuffix());
        SetSprite(SuitIconRenderer, atlas, CardData.GetSuitString());
        SetSprite(RankRenderer, atlas, CardData.GetRankString());
        SetSprite(CornerRankRenderer, atlas, CardData.GetRankCornerString());
        // A card that was a suit card before shows its rank again.
        Show(RankRenderer, true);
        Show(CornerRankRenderer, true);
        Show(SuitRenderer, false);
        Show(SuitIcon0Renderer, false);
        // The back marks copy the front's sprites, so these lines must follow the ones that set
        // SuitIconRenderer and CornerRankRenderer.
        CopySprite(suitBack0, SuitIconRenderer);
        CopySprite(suitBack1, SuitIconRenderer);
        CopySprite(rankBack0, CornerRankRenderer);
        CopySprite(rankBack1, CornerRankRenderer);
        const bool ten = CardData.Rank == CardRank::TEN;
        // Ranks other than ten go back to the stored x, which undoes the shift if this object
        // showed a ten before.
        SetLocalX(rankBack0, ten ? 0.8f : _rankBack0X);
        SetLocalX(rankBack1, ten ? -0.3f : _rankBack1X);
    } else {
        if (RankRenderer) RankRenderer->SetSprite(static_cast<const engine::Sprite*>(nullptr));
        if (CornerRankRenderer) CornerRankRenderer->SetSprite(static_cast<const engine::Sprite*>(nullptr));
        Show(RankRenderer, false);
        Show(CornerRankRenderer, false);
        SetSprite(SuitRenderer, atlas, CardData.GetBigSuitString());
        Show(SuitRenderer, true);
        Show(SuitIcon0Renderer, true);
        CopySprite(SuitIcon0Renderer, SuitIconRenderer);
        CopySprite(bSuitBack0, SuitIcon0Renderer);
        CopySprite(bSuitBack1, SuitIcon0Renderer);
    }
    SetSprite(leafback0, atlas, CardData.GetLeafString());
    CopySprite(leafback1, leafback0);
}

void NormalCard::SetCardLookBonus(const std::string& effectAtlas) {
    SetSprite(CardFrontBgRenderer, effectAtlas, BonusFront);
    SetSprite(CardBackRenderer, effectAtlas, BonusBack);
}

void NormalCard::ResetLook(const std::string& cardTheme) {
    SetSprite(CardBackRenderer, cardTheme, std::string(NormalCardData::CardbackString) + Deck::BackSuffix());
}

void NormalCard::OnClick() {
    if (!_interactable) return;
    if (ICardEffect* e = currentEffect()) {
        // The click reaches the card's listeners only when the effect runs this callback. That may
        // be later, so it holds a Ref and tests it instead of using a bare pointer.
        e->OnClick([self = engine::Ref<NormalCard>(this)] {
            if (self) self->InvokeCardOnClickEvent();
        });
        return;
    }
    InvokeCardOnClickEvent();
}

void NormalCard::OnMatch() {
    if (ICardEffect* e = currentEffect()) e->OnMatch();
}

void NormalCard::Reset() {
    Card::Reset();
    const CardEffectType type = CurrentEffectType();
    if (type != CardEffectType::NONE) ToggleSurfaceEffect(type, false);
}

// Wild cards are settled before the effect is looked at, so one matches even on sand, while other
// special kinds are refused. A null card goes on as null data and ends in false.
bool NormalCard::Match(Card* theOtherCard) {
    ICardData* other = theOtherCard ? theOtherCard->GetCardData() : nullptr;
    if (other != nullptr && other->GetCardType() != CardType::NORMAL)
        return other->GetCardType() == CardType::WILD;
    switch (CurrentEffectType()) {
        case CardEffectType::REEDS:
        case CardEffectType::WATER:
            break;
        case CardEffectType::DEEP_REEDS:
            // MatchRank compares suits: while onShooting is false, a seven of hearts here takes a
            // two of hearts but not an eight of spades. With onShooting true the neighbour-rank
            // rule below applies.
            if (!onShooting) return CardData.MatchRank(other);
            break;
        case CardEffectType::SAND:
            return false;
        case CardEffectType::NONE:
            break;
    }
    return CardData.Match(other);
}

void NormalCard::Transparency(bool b) {
    // Water returns to 0.8235294, the alpha ToggleSurfaceEffect gives it, rather than to 1.
    SetAlpha(WaterRenderer, b ? 0.6f : 0.8235294f);
    const float a = b ? 0.8f : 1.0f;
    for (const auto* r : {&CardFrontBgRenderer, &SuitIconRenderer, &RankRenderer, &CornerRankRenderer,
                          &SuitRenderer, &SuitIcon0Renderer})
        SetWhite(*r, a);
    if (ReedEffect) SetWhite(ReedEffect->spriteRenderer, a);
    if (DeepReedEffect) SetWhite(DeepReedEffect->spriteRenderer, a);
}

// Only the marks for the present effect and rank are switched, so call Back(false) before either
// changes, or the earlier marks stay shown. Deep reeds are tested first and use the leaf marks
// even on a SUIT card.
void NormalCard::Back(bool b) {
    if (CurrentEffectType() == CardEffectType::DEEP_REEDS) {
        Show(leafback0, b);
        Show(leafback1, b);
    } else if (CardData.Rank == CardRank::SUIT) {
        Show(bSuitBack0, b);
        Show(bSuitBack1, b);
    } else {
        Show(suitBack0, b);
        Show(suitBack1, b);
        Show(rankBack0, b);
        Show(rankBack1, b);
    }
}

void NormalCard::SetBG(const std::string& atlas, const std::string& bg) {
    if (atlas.empty()) {
        engine::Log::Error("Empty sprite atlas");
        return;
    }
    if (bg.empty()) {
        engine::Log::Error("Empty background string");
        return;
    }
    SetSprite(CardBackRenderer, atlas, bg);
}

// Letter case is ignored, so "DR" and "dr" both give deep reeds; an unknown code changes nothing.
void NormalCard::InitEffectFromString(const std::string& effectString, const std::string& effectAtlas) {
    (void)effectAtlas;
    if (effectString.empty()) return;
    const std::string s = Lower(effectString);
    if (s == "w") {
        ToggleSurfaceEffect(CardEffectType::WATER, true);
    } else if (s == "r") {
        ToggleSurfaceEffect(CardEffectType::REEDS, true);
    } else if (s == "dr") {
        ToggleSurfaceEffect(CardEffectType::DEEP_REEDS, true);
    }
}

// Switching on is refused while an effect is present. Switching off does not check that newEffect
// is the present one, so pass CurrentEffectType() as Reset does.
void NormalCard::ToggleSurfaceEffect(CardEffectType newEffect, bool onOff) {
    if (onOff && currentEffect() != nullptr) {
        engine::Log::Warning("Trying to card to a new effect when there's already an existing effect of " +
                             CardEffectTypeName(CurrentEffectType()));
        return;
    }
    switch (newEffect) {
        case CardEffectType::REEDS:
            if (onOff) {
                if (ReedEffect) ReedEffect->gameObject()->SetActive(true);
                SetCurrentEffect(ReedEffect.get());
                onShooting = false;
            } else {
                if (anim) anim->PlayQueued("ReedSplit");
                SetCurrentEffect(nullptr);
            }
            break;
        case CardEffectType::DEEP_REEDS:
            if (onOff) {
                if (ReedEffect) ReedEffect->gameObject()->SetActive(true);
                if (DeepReedEffect) DeepReedEffect->gameObject()->SetActive(true);
                SetCurrentEffect(DeepReedEffect.get());
            } else {
                if (anim) anim->Play("DeepReedSplit");
                // Deep reeds come off in two steps: this call leaves ReedEffect as the current
                // effect, and a second call with REEDS clears it. That is why both objects are
                // shown when deep reeds are put on.
                SetCurrentEffect(ReedEffect.get());
            }
            break;
        case CardEffectType::WATER:
            if (onOff) {
                // A finished dissolve leaves the water at alpha 0, so the alpha is set again
                // before the object is shown.
                SetAlpha(WaterRenderer, 0.8235294f);
                if (WaterEffect) WaterEffect->gameObject()->SetActive(true);
                SetCurrentEffect(WaterEffect.get());
            } else {
                if (WaterEffect) WaterEffect->gameObject()->SetActive(false);
                SetCurrentEffect(nullptr);
            }
            break;
        case CardEffectType::SAND:
        case CardEffectType::NONE:
            break;
    }
}

// Takes both reed layers at once, where ToggleSurfaceEffect takes one per call. Water stays on;
// PlayWaterDissovleEffect removes it.
void NormalCard::RemoveAllEffect() {
    switch (CurrentEffectType()) {
        case CardEffectType::REEDS:
            if (ReedEffect) ReedEffect->PlayDissolve();
            if (anim) anim->Play("ReedSplit");
            SetCurrentEffect(nullptr);
            break;
        case CardEffectType::DEEP_REEDS:
            if (anim) anim->Play("SplitAll");
            if (DeepReedEffect) DeepReedEffect->PlayDissolve();
            if (ReedEffect) ReedEffect->PlayDissolve();
            SetCurrentEffect(nullptr);
            break;
        default:
            break;
    }
}

void NormalCard::SetWaterLocked(const std::string& effectAtlas) {
    SetBG(effectAtlas, WaterLockBG);
    waterLocked = true;
}

void NormalCard::SetSandLocked(const std::string& effectAtlas) {
    (void)effectAtlas;
    if (StoneRenderer) {
        SetAlpha(StoneRenderer, 1.0f);
        StoneRenderer->gameObject()->SetActive(true);
    }
    if (BreakStoneObject) BreakStoneObject->SetActive(true);
}

// OnComplete is taken by value so that it lives in the coroutine's frame across the waits; a
// reference could dangle by the time it is called.
engine::Routine NormalCard::PlayBreakStone(std::function<void()> OnComplete) {
    if (anim) anim->Play("newStoneBreak");
    ToggleInteractable(false);
    co_await engine::Wait::Seconds(BreakStoneAnimationTime);
    if (!FaceUp) {
        Flip(false);
        FaceUp = true;
    }
    // This wait also runs when the card was face up already, so the total is
    // BreakStoneAnimationTime plus flipTime in both cases.
    co_await engine::Wait::Seconds(flipTime);
    ToggleInteractable(true);
    if (BreakStoneObject) BreakStoneObject->SetActive(false);
    if (OnComplete) OnComplete();
}

void NormalCard::PlayWaterDissovleEffect() {
    if (!WaterRenderer) return;
    engine::Ref<engine::SpriteRenderer> water = WaterRenderer;
    // The fade starts from the alpha the water has now, for example 0.6 after Transparency(true).
    engine::Tween::To<float>([water] { return water ? water->color().a : 0.0f; },
                             [water](float a) {
                                 if (water) {
                                     engine::Color c = water->color();
                                     c.a = a;
                                     water->SetColor(c);
                                 }
                             },
                             0.0f, 0.5f)
        .SetTarget(water.get())
        .OnComplete(this, [this] {
            // The effect is cleared only when the fade ends; until then CurrentEffectType() still
            // says WATER and a new effect is refused.
            SetCurrentEffect(nullptr);
            if (WaterEffect) WaterEffect->gameObject()->SetActive(false);
        });
    if (FaceUp && WaterParticles) WaterParticles->Play();
}
