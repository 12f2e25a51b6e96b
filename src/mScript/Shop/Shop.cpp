#include "mScript/Shop/Shop.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"

Shop* Shop::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { Shop::ResetStatics(); }};
}

void Shop::ResetStatics() {
    Instance = nullptr;
}

void Shop::Awake() {
    if (Instance == nullptr) Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void Shop::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Shop::ShowMoneyPopUp() {
    engine::Log::Info("Shop: not enough coins");
}
