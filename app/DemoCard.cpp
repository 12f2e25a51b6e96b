/*
 * Builds a playing card from two groups of sprites, front and back, and shows only the one turned
 * to the camera. Build makes both groups and keeps references to them; LateUpdate then compares
 * the card's rotation with the view direction and switches the groups.
 */
#include "DemoCard.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

SpriteRenderer* Layer(Transform* parent, const std::string& name, const std::string& sprite, int order,
                      Vector3 at, float scale = 1.0f) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(Vector3(scale, scale, 1));
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSortingOrder(order);
    return sr;
}

}  // namespace

void DemoCard::Build(int rank, const std::string& suit, int baseOrder) {
    bool red = suit == "heart" || suit == "diamond";
    GameObject* front = GameObject::Create("Front", transform());
    Layer(front->transform(), "Background", "bg", baseOrder, Vector3::zero());
    std::string r = std::to_string(rank);
    // The prefix carries the colour: rank 12 gives "sr12" for hearts and "sb12" for spades.
    Layer(front->transform(), "Rank", (red ? "sr" : "sb") + r, baseOrder + 1, Vector3(-0.64f, 1.02f, 0));
    Layer(front->transform(), "SmallSuit", suit, baseOrder + 1, Vector3(-0.64f, 0.54f, 0), 0.8f);
    Layer(front->transform(), "Suit", "b" + suit, baseOrder + 1, Vector3(0.08f, -0.3f, 0));
    GameObject* back = GameObject::Create("Back", transform());
    Layer(back->transform(), "Back", "back", baseOrder, Vector3::zero());
    _front = front;
    _back = back;
    LateUpdate();
}

bool DemoCard::facingCamera() const {
    // The camera looks along +z; a card faces it while its front normal points back at it.
    Vector3 normal = transform()->rotation() * Vector3::back();
    // Unrotated, the normal's z is -1 and the front shows; turned 180 degrees about y it is +1.
    // Exactly edge-on counts as facing.
    return normal.z <= 0.0f;
}

void DemoCard::LateUpdate() {
    bool up = facingCamera();
    // SetActive is called only on a change, not every frame.
    if (GameObject* f = _front.get(); f && f->activeSelf() != up) f->SetActive(up);
    if (GameObject* b = _back.get(); b && b->activeSelf() == up) b->SetActive(!up);
}
