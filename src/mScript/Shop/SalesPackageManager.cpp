#include "mScript/Shop/SalesPackageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"

SalesPackageManager* SalesPackageManager::Instance = nullptr;

namespace {
const bool kRegistered = (engine::StaticReset::Register(&SalesPackageManager::ResetStatics), true);
}

void SalesPackageManager::ResetStatics() {
    Instance = nullptr;
}

void SalesPackageManager::Awake() {
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void SalesPackageManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The shop window comes with the shop; until then the routine only takes its frame.
engine::Routine SalesPackageManager::OpenShopCo(ItemType tab) {
    (void)tab;
    co_await engine::Wait::Frame();
}
