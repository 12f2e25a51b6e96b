/*
 * Dresses a special card from its data and a theme, and passes clicks on to its listeners.
 * SetCardLook sets face, back and back marks together; SetNormalBG and SetSameBG replace the back
 * afterwards, so a later SetCardLook undoes them.
 */
#include "mScript/Card/SpecialCards/SpecialCard.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "mScript/Card/Deck.h"

namespace {

// cBack1 copies the sprite of cBack0, so without cBack0 neither mark changes.
void SetMarks(SpecialCard& card, const std::string& theme) {
    if (!card.cBack0) return;
    card.cBack0->SetSprite(Card::AtlasSprite(theme, card.cBackString));
    if (card.cBack1) card.cBack1->SetSprite(card.cBack0->sprite());
}

}  // namespace

void SpecialCard::SetCardLook(const std::string& cardTheme) {
    // A kind without a face picture of its own keeps the template's.
    if (CardFrontBgRenderer && SpecialCardData && !SpecialCardData->GetFront().empty())
        CardFrontBgRenderer->SetSprite(AtlasSprite(cardTheme, SpecialCardData->GetFront()));
    if (CardBackRenderer) CardBackRenderer->SetSprite(AtlasSprite(cardTheme, BGString));
    SetMarks(*this, cardTheme);
}

void SpecialCard::SetNormalBG(const std::string& cardTheme) {
    if (CardBackRenderer) CardBackRenderer->SetSprite(AtlasSprite(cardTheme, BGString + Deck::BackSuffix()));
    SetMarks(*this, cardTheme);
}

void SpecialCard::SetSameBG() {
    // Copies the face as it is now, so the face must be set first.
    if (CardBackRenderer && CardFrontBgRenderer) CardBackRenderer->SetSprite(CardFrontBgRenderer->sprite());
}

void SpecialCard::OnClick() {
    engine::Log::Info(std::string("_interactable") + (_interactable ? "True" : "False"));
    // The event carries this card, so one listener can serve several cards; a card that is not
    // interactable only logs the click.
    if (_interactable && OnClickEvent.HasListeners()) OnClickEvent.Invoke(this);
}

void SpecialCard::Transparency(bool b) {
    if (CardFrontBgRenderer) CardFrontBgRenderer->SetColor(engine::Color(1.0f, 1.0f, 1.0f, b ? 0.8f : 1.0f));
}

void SpecialCard::Back(bool b) {
    if (cBack0) cBack0->gameObject()->SetActive(b);
    if (cBack1) cBack1->gameObject()->SetActive(b);
}
