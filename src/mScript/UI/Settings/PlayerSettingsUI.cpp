#include "mScript/UI/Settings/PlayerSettingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"

PlayerSettingsUI* PlayerSettingsUI::Instance = nullptr;
std::string PlayerSettingsUI::portraitSprties = "portraits";

namespace {
engine::StaticReset::Registrar s_reset{[] { PlayerSettingsUI::ResetStatics(); }};
}

VI_TEMPLATE_COMPONENT(PlayerSettingsUI, f.Ref("CoinSymbol", &PlayerSettingsUI::CoinSymbol);
                      f.Ref("newCoinBlast", &PlayerSettingsUI::newCoinBlast);
                      f.Ref("coinText", &PlayerSettingsUI::coinText););

void PlayerSettingsUI::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate PlayerSettingsUI");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void PlayerSettingsUI::Update() {
    engine::Text* text = coinText.get();
    if (text == nullptr) return;
    if (!_money)
        _money = engine::Ref<PlayerMoneyManager>(engine::GameObject::FindObjectOfType<PlayerMoneyManager>());
    PlayerMoneyManager* money = _money.get();
    if (money != nullptr && text->text() != money->LabelText()) text->SetText(money->LabelText());
}

void PlayerSettingsUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerSettingsUI::ResetStatics() {
    Instance = nullptr;
}

void PlayerSettingsUI::ShowNeedUnlockWindow(const std::string& text) {
    engine::Log::Info(text);
}

void PlayerSettingsUI::ShowFinishAllLevelPopUp() {
    engine::Log::Info("All levels finished");
}

void PlayerSettingsUI::NeedUnlock(const std::string& text) {
    if (Instance != nullptr)
        Instance->ShowNeedUnlockWindow(text);
    else
        engine::Log::Info(text);
}

void PlayerSettingsUI::FinishAllLevels() {
    if (Instance != nullptr)
        Instance->ShowFinishAllLevelPopUp();
    else
        engine::Log::Info("All levels finished");
}

void PlayerSettingsUI::ShowWelfareTimeWindow(std::function<void()> onClose) {
    if (onClose) onClose();
}

void PlayerSettingsUI::ShowWelfareTimeBanner(const std::string& sprite, const std::string& text) {
    _welfareBanner = sprite + " " + text;
}

void PlayerSettingsUI::HideWelfareTimeBanner(bool fast) {
    (void)fast;
    _welfareBanner.clear();
}
