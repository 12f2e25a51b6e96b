/*
 * Builds each card as a tree of game objects in code and registers the builders by name, so that a
 * card can be instantiated from a string. A builder adds the card component to the root, lets
 * Frame attach the collider and animations, then hangs one turning child below it with a face side
 * and a back side. Layers of sprites go under the sides, and the card keeps references to those it
 * must change later. Layers that depend on the card's state start switched off. Register has to
 * run before the deck asks for a card.
 */
#include "mScript/Card/CardTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClips.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Sprites.h"
#include "mScript/Card/NormalCard.h"
#include "mScript/Card/SpecialCards/FlowerCard.h"
#include "mScript/Card/SpecialCards/LightningCard.h"
#include "mScript/Card/SpecialCards/PopAllBlackCard.h"
#include "mScript/Card/SpecialCards/PopAllRedCard.h"
#include "mScript/Card/SpecialCards/SpecialCard.h"
#include "mScript/Card/SpecialCards/UnlockSandCardData.h"
#include "mScript/Card/SpecialCards/WildCardData.h"

using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;

namespace {

// The card art is 200 x 280 pixels at 100 to the unit; each side is scaled onto the table's card.
const Vector3 kSideScale{CardTemplates::kWidth / 2.0f, CardTemplates::kHeight / 2.8f, 1.0f};
// Layers stack within 0.004 of the card, less than the stock's spacing of 0.01.
constexpr float kFace = -0.001f, kFaceMark = -0.002f, kFaceCover = -0.003f, kFaceTop = -0.0035f;
// Back offsets are positive and face offsets negative because the half turn about Y reverses the
// sign. A face mark at -0.002 ends at +0.002, outside the background at +0.001, which is the same
// order the back has when unturned.
constexpr float kBack = 0.001f, kBackMark = 0.002f, kBackTop = 0.003f;

// Makes one sprite object under the given parent. An empty sprite name leaves the renderer without
// a sprite, for layers whose picture depends on the card and is set later. The position is in art
// units, since the side above it carries the scale to table size.
SpriteRenderer* Layer(Transform* parent, const char* name, const std::string& sprite, Vector3 at,
                      float scale = 1.0f, bool active = true) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(Vector3(scale, scale, 1.0f));
    auto* sr = go->AddComponent<SpriteRenderer>();
    if (!sprite.empty()) sr->SetSprite(engine::Sprites::Get(sprite));
    go->SetActive(active);
    return sr;
}

Transform* Side(Transform* turn, const char* name) {
    GameObject* go = GameObject::Create(name, turn);
    go->transform()->SetLocalScale(kSideScale);
    return go->transform();
}

// What every card has: the collider, the clips, and the part that turns, face down.
void Frame(Card& card, GameObject* go) {
    go->AddComponent<engine::BoxCollider2D>()->SetSize({CardTemplates::kWidth, CardTemplates::kHeight});
    auto* anim = go->AddComponent<engine::Animation>();
    // A clip that Get does not find is skipped, so the card is still built but lacks that
    // animation.
    for (const char* clip :
         {"CardFall1", "CardFall2", "ReedSplit", "DeepReedSplit", "SplitAll", "newStoneBreak"})
        if (auto c = engine::AnimationClips::Get(clip)) anim->AddClip(c);
    if (auto hop = engine::AnimationClips::Get("CardHop")) anim->SetClip(hop);
    card.anim = Ref<engine::Animation>(anim);
    // Turning to the face eases out with a small overshoot.
    card.FlipCardAnimationCurve = engine::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 2.2f}, {0.75f, 1.06f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

GameObject* MakeNormalCard(Transform* parent) {
    GameObject* go = GameObject::Create("NormalCard", parent);
    auto* card = go->AddComponent<NormalCard>();
    Frame(*card, go);
    // This must stay the first child of the root, because Card::TurnPart takes the first child as
    // the part to rotate. Frame adds only components, so calling it earlier does not disturb that.
    Transform* turn = GameObject::Create("Turn", go->transform())->transform();

    Transform* face = Side(turn, "Face");
    card->FaceSide = Ref<GameObject>(face->gameObject());
    card->CardFrontBgRenderer = Layer(face, "Bg", "bg", {0, 0, kFace});
    card->CornerRankRenderer = Layer(face, "CornerRank", "", {-0.62f, 1.02f, kFaceMark});
    card->SuitIconRenderer = Layer(face, "SuitIcon", "", {-0.62f, 0.55f, kFaceMark}, 0.85f);
    // This icon has the same position as CornerRank, and Suit below nearly that of Rank. Both
    // start off, since showing them together with the rank layers would draw one over the other.
    card->SuitIcon0Renderer = Layer(face, "SuitIcon0", "", {-0.62f, 1.02f, kFaceMark}, 0.85f, false);
    card->RankRenderer = Layer(face, "Rank", "", {0.08f, -0.28f, kFaceMark}, 1.25f);
    card->SuitRenderer = Layer(face, "Suit", "", {0.06f, -0.3f, kFaceMark}, 1.0f, false);
    // The cover layers lie above the marks at -0.002, with the deep reeds at -0.0035 above the
    // reeds at -0.003. Each effect sits on the same object as its renderer and is handed a
    // reference to it.
    SpriteRenderer* reeds = Layer(face, "Reed", "Reeds", {0, 0, kFaceCover}, 1.0f, false);
    auto* reed = reeds->gameObject()->AddComponent<ReedCardEffect>();
    reed->spriteRenderer = Ref<SpriteRenderer>(reeds);
    card->ReedEffect = Ref<ReedCardEffect>(reed);
    SpriteRenderer* deepReeds = Layer(face, "DeepReed", "DeepReeds", {0, 0, kFaceTop}, 1.0f, false);
    auto* deep = deepReeds->gameObject()->AddComponent<DeepReedCardEffect>();
    deep->spriteRenderer = Ref<SpriteRenderer>(deepReeds);
    card->DeepReedEffect = Ref<DeepReedCardEffect>(deep);
    SpriteRenderer* waterLayer = Layer(face, "Water", "Water", {0, 0, kFaceCover}, 1.0f, false);
    // About 82% opaque, so the rank and suit under the water stay readable.
    waterLayer->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.8235294f));
    card->WaterRenderer = Ref<SpriteRenderer>(waterLayer);
    card->WaterEffect = Ref<WaterCardEffect>(waterLayer->gameObject()->AddComponent<WaterCardEffect>());
    {
        // With a zero rate and no looping, one play gives a single burst of 14 drops at time 0.
        // They live 0.4 to 0.8 seconds, so the last can outlast the 0.4 second duration, which
        // matters to code that hides or removes the object.
        GameObject* drops = GameObject::Create("WaterParticles", face);
        drops->transform()->SetLocalPosition({0, 0, kFaceTop});
        auto* ps = drops->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 0.4f;
        ps->rateOverTime = 0.0f;
        ps->bursts = {{0.0f, 14.0f, 1, 0.01f}};
        ps->startLifetime = {0.4f, 0.8f};
        ps->startSpeed = {2.0f, 4.0f};
        ps->startSize = {0.15f, 0.3f};
        ps->gravityModifier = 0.6f;
        ps->shape = engine::ParticleSystem::EmitShape::Circle;
        ps->radius = 0.6f;
        ps->sprite = "Droplet";
        ps->FadeOut();
        drops->AddComponent<engine::ParticleSystemRenderer>();
        card->WaterParticles = Ref<engine::ParticleSystem>(ps);
    }

    Transform* back = Side(turn, "Back");
    card->BackSide = Ref<GameObject>(back->gameObject());
    card->CardBackRenderer = Layer(back, "Back", "back", {0, 0, kBack});
    // The marks the peek shows on the back, top left and (upside down) bottom right. A ten's wider rank
    // moves in a little (NormalCard::SetCardLook), so the marks sit in corner frames.
    Transform* corner0 = GameObject::Create("Marks0", back)->transform();
    // The frame's offset adds to the mark's own: -1.37 + 0.75 = -0.62 here and 0.87 - 0.25 = 0.62
    // for the other corner, so the two sets mirror each other through the card's centre.
    corner0->SetLocalPosition({-1.37f, 0.0f, 0.0f});
    Transform* corner1 = GameObject::Create("Marks1", back)->transform();
    corner1->SetLocalPosition({0.87f, 0.0f, 0.0f});
    // RankBack, BigSuitBack and LeafBack share one spot in each corner, so no more than one of
    // them should be on at a time. All start off.
    card->rankBack0 = Layer(corner0, "RankBack", "", {0.75f, 1.02f, kBackMark}, 1.0f, false);
    card->suitBack0 = Layer(corner0, "SuitBack", "", {0.75f, 0.55f, kBackMark}, 0.85f, false);
    card->bSuitBack0 = Layer(corner0, "BigSuitBack", "", {0.75f, 1.02f, kBackMark}, 0.85f, false);
    card->leafback0 = Layer(corner0, "LeafBack", "", {0.75f, 1.02f, kBackMark}, 0.85f, false);
    card->rankBack1 = Layer(corner1, "RankBack", "", {-0.25f, -1.02f, kBackMark}, 1.0f, false);
    card->suitBack1 = Layer(corner1, "SuitBack", "", {-0.25f, -0.55f, kBackMark}, 0.85f, false);
    card->bSuitBack1 = Layer(corner1, "BigSuitBack", "", {-0.25f, -1.02f, kBackMark}, 0.85f, false);
    card->leafback1 = Layer(corner1, "LeafBack", "", {-0.25f, -1.02f, kBackMark}, 0.85f, false);
    // Each mark turns about its own centre, so its position in the corner stays as given above.
    for (auto* mark : {&card->rankBack1, &card->suitBack1, &card->bSuitBack1, &card->leafback1})
        (*mark)->transform()->SetLocalEulerAngles({0, 0, 180});
    // The stone lies above the back's marks and belongs to the back side, so it goes out of sight
    // with that side. StoneRenderer and BreakStoneObject refer to the same object, and switching
    // the object off hides the renderer too.
    SpriteRenderer* stone = Layer(back, "Stone", "Stone", {0, 0, kBackTop}, 1.0f, false);
    card->StoneRenderer = Ref<SpriteRenderer>(stone);
    card->BreakStoneObject = Ref<GameObject>(stone->gameObject());

    // Made face up, as every card starts.
    turn->SetLocalEulerAngles({0, 180, 0});
    return go;
}

// The special cards share one layout and differ in object name, face picture and the data type
// TData. The card owns its data object through the unique_ptr. They carry no rank, suit or cover
// layers, only a back with two marks in opposite corners.
template <class TData>
GameObject* MakeSpecialCard(const char* name, const char* face, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* card = go->AddComponent<SpecialCard>();
    card->SpecialCardData = std::make_unique<TData>();
    Frame(*card, go);
    Transform* turn = GameObject::Create("Turn", go->transform())->transform();
    Transform* front = Side(turn, "Face");
    card->FaceSide = Ref<GameObject>(front->gameObject());
    card->CardFrontBgRenderer = Layer(front, "Bg", face, {0, 0, kFace});
    Transform* back = Side(turn, "Back");
    card->BackSide = Ref<GameObject>(back->gameObject());
    card->CardBackRenderer = Layer(back, "Back", "back", {0, 0, kBack});
    card->cBack0 = Layer(back, "Mark0", "c", {-0.62f, 1.02f, kBackMark}, 0.7f, false);
    card->cBack1 = Layer(back, "Mark1", "c", {0.62f, -1.02f, kBackMark}, 0.7f, false);
    // Made face up; the deck turns the stock's ones face down.
    turn->SetLocalEulerAngles({0, 180, 0});
    return go;
}

}  // namespace

// Only the builders are stored here; no card is made until a name is instantiated. The names must
// match those the deck passes to Templates::Instantiate, including the ones in its loot table. The
// lambdas adapt MakeSpecialCard, which needs a name and a face, to a builder that takes just the
// parent.
void CardTemplates::Register() {
    engine::Templates::Register("NormalCard", &MakeNormalCard);
    engine::Templates::Register(
        "WildCard", [](Transform* p) { return MakeSpecialCard<WildCardData>("WildCard", "WildBG", p); });
    engine::Templates::Register("LightningCard", [](Transform* p) {
        return MakeSpecialCard<LightningCard>("LightningCard", "LightningBG", p);
    });
    engine::Templates::Register("PopBlackCard", [](Transform* p) {
        return MakeSpecialCard<PopAllBlackCard>("PopBlackCard", "PopBlackBG", p);
    });
    engine::Templates::Register("PopRedCard", [](Transform* p) {
        return MakeSpecialCard<PopAllRedCard>("PopRedCard", "PopRedBG", p);
    });
    engine::Templates::Register(
        "FlowerCard", [](Transform* p) { return MakeSpecialCard<FlowerCard>("FlowerCard", "FlowerBG", p); });
    engine::Templates::Register("UnlockSandCard", [](Transform* p) {
        return MakeSpecialCard<UnlockSandCardData>("UnlockSandCard", "UnlockSandBG", p);
    });
}
