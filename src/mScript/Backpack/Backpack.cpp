/*
 * Opens and keeps the item bag window and keeps its booster buttons up to date. The first
 * OpenBackpack starts MakeWindow, which instantiates the template, finds its panels and buttons,
 * subscribes to inventory changes and shows the window a frame later. Later openings find _window
 * set and only refresh and show it. While the window exists, DataChanged drives
 * RefreshIndividualTab, so a count changes without reopening; OnDestroy undoes the subscription
 * and destroys the window.
 */
#include "mScript/Backpack/Backpack.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Templates.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/Backpack/BackpackButton.h"
#include "mScript/PlayerData/InventoryManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

Backpack* Backpack::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { Backpack::ResetStatics(); }};
}

void Backpack::ResetStatics() {
    Instance = nullptr;
}

void Backpack::Awake() {
    // The first instance keeps the slot; a second one leaves it alone, and OnDestroy clears it
    // only for its holder.
    if (Instance == nullptr) Instance = this;
}

void Backpack::OnDestroy() {
    if (InventoryManager* inventory = InventoryManager::Instance)
        inventory->DataChanged.Remove(this, &Backpack::RefreshIndividualTab);
    // The window hangs under the settings UI's parent, not under this component, so it has to be
    // destroyed explicitly.
    if (engine::GameObject* w = _window.get()) engine::GameObject::Destroy(w);
    if (Instance == this) Instance = nullptr;
}

void Backpack::Open() {
    if (Instance != nullptr) Instance->OpenBackpack();
}

void Backpack::OpenBackpack() {
    if (engine::SceneManager::activeSceneName() != "level")
        if (PlayerStatusData* status = PlayerStatusData::Instance) status->NewUserFristClick = false;
    if (_window) {
        RefreshAll();
        ShowWindow();
        return;
    }
    if (!_making) StartRoutine(MakeWindow());
}

engine::Routine Backpack::MakeWindow() {
    _making = true;
    engine::Transform* parent = nullptr;
    if (PlayerSettingsUI* settings = PlayerSettingsUI::Instance) parent = settings->transform()->parent();
    engine::GameObject* window = engine::Templates::Instantiate(kTemplate, parent);
    if (window == nullptr) {
        // Clearing the flag lets the next press try again after a failed instantiation.
        _making = false;
        co_return;
    }
    _window = window;
    if (engine::Transform* d = window->transform()->Find("DarkScreen")) darkScreen = d->GetComponent<engine::UIPanel>();
    if (engine::Transform* w = window->transform()->Find("Window")) backpackPanel = w->GetComponent<engine::UIPanel>();
    // The dark screen follows the panel however the panel gets hidden, so closing code needs to
    // hide only the panel.
    if (engine::UIPanel* panel = backpackPanel.get())
        panel->onHideStart.Add(this, [this] {
            if (engine::UIPanel* d = darkScreen.get()) d->Hide();
        });
    if (InventoryManager* inventory = InventoryManager::Instance)
        inventory->DataChanged.Add(this, &Backpack::RefreshIndividualTab);
    backPackButtons.clear();
    for (BackpackButton* b : window->GetComponentsInChildren<BackpackButton>(true))
        backPackButtons.emplace_back(b);
    co_await engine::Wait::Frame();
    _making = false;
    RefreshAll();
    ShowWindow();
}

void Backpack::RefreshAll() {
    for (const auto& b : backPackButtons)
        if (BackpackButton* button = b.get()) button->Refresh();
}

void Backpack::ShowWindow() {
    if (engine::UIPanel* d = darkScreen.get()) d->Show();
    if (engine::UIPanel* p = backpackPanel.get()) p->Show();
}

// Stops at the first button of the type, so this relies on one button per item type; a duplicate
// would update only in RefreshAll.
void Backpack::RefreshIndividualTab(ItemType type) {
    for (const auto& b : backPackButtons) {
        BackpackButton* button = b.get();
        if (button != nullptr && button->itemType == type) {
            button->Refresh();
            return;
        }
    }
}

VI_TEMPLATE_COMPONENT(Backpack, f.Method("OpenBackpack", &Backpack::OpenBackpack););
