/*
 * Registers a builder under kName that makes a burst root with kCoins image children and hands
 * their rects to NewCoinBlast, whose Play animates them.
 */
#include "mScript/UI/AnimationScript/CoinBlastTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"

void CoinBlastTemplate::Register() {
    engine::Templates::Register(kName, [](engine::Transform* parent) {
        auto* root = engine::GameObject::Create<engine::RectTransform>("NewCoinBlast", parent);
        auto* blast = root->AddComponent<NewCoinBlast>();
        for (int i = 0; i < kCoins; ++i) {
            auto* coin = engine::GameObject::Create<engine::RectTransform>("Coin" + std::to_string(i),
                                                                           root->transform());
            // The cast holds because the coin was created with a RectTransform.
            auto* rt = static_cast<engine::RectTransform*>(coin->transform());
            rt->SetSizeDelta({kCoinSize, kCoinSize});
            // Zero scale keeps the coins unseen until Play grows them.
            rt->SetLocalScale(engine::Vector3::zero());
            auto* image = coin->AddComponent<engine::Image>();
            image->SetSprite(std::string(kCoinSprite));
            // Coins cross other UI in flight and must not take its taps.
            image->raycastTarget = false;
            blast->coins.emplace_back(rt);
        }
        return root;
    });
}
