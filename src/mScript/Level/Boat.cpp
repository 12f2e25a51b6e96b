#include "mScript/Level/Boat.h"

#include "engine/core/StaticReset.h"

Boat* Boat::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { Boat::ResetStatics(); }};
}

void Boat::Awake() {
    Instance = this;
}

void Boat::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Boat::Restore() {
    ++_restored;
}

void Boat::ResetStatics() {
    Instance = nullptr;
}
