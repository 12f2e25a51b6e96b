#pragma once

#include "mScript/Card/Card.h"
#include "mScript/Card/NormalCard.h"

// Sorting orders of a card's layers, for cards that fly over the table or rest in the card case.
namespace CardLayers {

// Adds `by` to the front, the back and, for a normal card, its rank and suit layers.
inline void Raise(Card* card, int by) {
    if (card == nullptr) return;
    for (engine::SpriteRenderer* r : {card->CardFrontBgRenderer.get(), card->CardBackRenderer.get()})
        if (r) r->SetSortingOrder(r->sortingOrder() + by);
    if (auto* n = dynamic_cast<NormalCard*>(card))
        for (engine::SpriteRenderer* r :
             {n->SuitIconRenderer.get(), n->RankRenderer.get(), n->CornerRankRenderer.get(),
              n->SuitRenderer.get(), n->SuitIcon0Renderer.get()})
            if (r) r->SetSortingOrder(r->sortingOrder() + by);
}

// Face background, rank and suit layers, water layer; a wild card has its face background only.
inline void Set(Card* card, int face, int marks, int water, int wildFace) {
    if (card == nullptr) return;
    if (auto* n = dynamic_cast<NormalCard*>(card)) {
        if (n->CardFrontBgRenderer) n->CardFrontBgRenderer->SetSortingOrder(face);
        for (engine::SpriteRenderer* r :
             {n->SuitIconRenderer.get(), n->RankRenderer.get(), n->CornerRankRenderer.get(),
              n->SuitRenderer.get(), n->SuitIcon0Renderer.get()})
            if (r) r->SetSortingOrder(marks);
        if (n->WaterRenderer) n->WaterRenderer->SetSortingOrder(water);
        return;
    }
    if (card->GetCardData() && card->GetCardData()->GetCardType() == CardType::WILD &&
        card->CardFrontBgRenderer)
        card->CardFrontBgRenderer->SetSortingOrder(wildFace);
}

}  // namespace CardLayers
