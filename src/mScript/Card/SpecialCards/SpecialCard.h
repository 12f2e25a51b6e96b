#pragma once

#include <memory>
#include <string>

#include "mScript/Card/Card.h"

// A card with a power instead of a rank; which one is given by the data it carries.
class SpecialCard : public Card {
  public:
    std::unique_ptr<ICardData> SpecialCardData;
    std::string BGString = "back";
    std::string cBackString = "c";
    engine::Ref<engine::SpriteRenderer> cBack0;
    engine::Ref<engine::SpriteRenderer> cBack1;

    void SetCardLook(const std::string& cardTheme) override;
    ICardData* GetCardData() override { return SpecialCardData.get(); }
    void OnClick() override;
    void OnMatch() override {}
    bool Match(Card* theOtherCard) override {
        (void)theOtherCard;
        return true;
    }
    void Transparency(bool b) override;
    void Back(bool b) override;

    // The back of the theme, as stock cards have it.
    void SetNormalBG(const std::string& cardTheme);
    // The back shows the face's picture (a card given face up).
    void SetSameBG();
    CardType GetCardType() const {
        return SpecialCardData ? SpecialCardData->GetCardType() : CardType::NORMAL;
    }
};
