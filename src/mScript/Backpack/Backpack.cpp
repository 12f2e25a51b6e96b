#include "mScript/Backpack/Backpack.h"

#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"

Backpack* Backpack::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { Backpack::ResetStatics(); }};
}

void Backpack::ResetStatics() {
    Instance = nullptr;
}

void Backpack::Awake() {
    if (Instance == nullptr) Instance = this;
}

void Backpack::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Backpack::OpenBackpack() {
    engine::Log::Info("Item bag");
}

void Backpack::Open() {
    if (Instance != nullptr)
        Instance->OpenBackpack();
    else
        engine::Log::Info("Item bag");
}

VI_TEMPLATE_COMPONENT(Backpack, (void)f);
