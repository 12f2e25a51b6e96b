#include "mScript/Statistic/StatReporter.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"

StatReporter* StatReporter::Instance = nullptr;

namespace {
const bool kRegistered = (engine::StaticReset::Register(&StatReporter::ResetStatics), true);
}

void StatReporter::ResetStatics() {
    Instance = nullptr;
}

void StatReporter::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate Stat Reporter");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void StatReporter::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The attribution service comes with the platform services.
void StatReporter::AdjustWin(int level) {
    (void)level;
}
