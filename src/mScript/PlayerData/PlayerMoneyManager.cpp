/*
 * Keeps the coin balance in the player record and a label text that follows it. AddMoney and Pay
 * lead to ChangeMoney, which either writes, saves and shows the new balance at once or starts
 * CountMoney. That routine writes the whole new balance first and then only animates the label, so
 * the text can lag behind the record. The rest opens the shop and limits how often the coin
 * sparkle plays.
 */
#include "mScript/PlayerData/PlayerMoneyManager.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/Random.h"
#include "mScript/DUtility/SaveManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Shop/SalesPackageManager.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

PlayerStatusData* PlayerMoneyManager::PlayerStatusDataRef() {
    // An empty reference is looked up again on the next call, so setting it to null returns to the
    // shared instance.
    if (!_playerStatusDataRef) _playerStatusDataRef = PlayerStatusData::Instance;
    return _playerStatusDataRef.get();
}

DUtitlity::SaveManager* PlayerMoneyManager::SaveManagerRef() {
    if (!_saveManagerRef) _saveManagerRef = DUtitlity::SaveManager::Instance();
    return _saveManagerRef.get();
}

void PlayerMoneyManager::SetPlayerStatusDataRef(PlayerStatusData* value) {
    _playerStatusDataRef = value;
}

void PlayerMoneyManager::SetSaveManagerRef(DUtitlity::SaveManager* value) {
    _saveManagerRef = value;
}

float PlayerMoneyManager::GetPlayerCurrentMoney() {
    PlayerStatusData* status = PlayerStatusDataRef();
    return status != nullptr ? status->CurrentMoney : 0.0f;
}

void PlayerMoneyManager::AddMoney(float amount) {
    ChangeMoney(GetPlayerCurrentMoney() + amount, false);
}

// A balance equal to the cost is enough. On failure nothing is taken, and either callback may be
// empty. OnSucess doesn't wait for the label to finish counting.
void PlayerMoneyManager::Pay(int cost, const std::function<void()>& OnSucess,
                             const std::function<void()>& OnFailure) {
    if (GetPlayerCurrentMoney() >= static_cast<float>(cost)) {
        AddMoney(static_cast<float>(-cost));
        if (OnSucess) OnSucess();
    } else if (OnFailure) {
        OnFailure();
    }
}

void PlayerMoneyManager::ChangeMoney(float endPoint, bool direct) {
    if (direct) {
        if (PlayerStatusData* status = PlayerStatusDataRef()) status->CurrentMoney = endPoint;
        if (DUtitlity::SaveManager* save = SaveManagerRef()) save->SavePlayerData();
        UpdateUI(endPoint);
    } else {
        // Two counts running together would overwrite each other's label text, so the old one
        // stops first.
        if (_countRoutine) StopRoutine(_countRoutine);
        _countRoutine =
            StartRoutine(CountMoney(GetPlayerCurrentMoney(), endPoint, ChangeTotalTime, ChangeFrequency));
    }
    // Listeners get the final amount once, not the values shown on the way.
    if (OnMoneyChange.HasListeners()) OnMoneyChange.Invoke(endPoint);
}

// From 1000 to 1100 in 10 steps, running goes 1010, 1020 and so on to 1100, with a random shift of
// the shown number at each step. Steps are time / steps seconds apart.
engine::Routine PlayerMoneyManager::CountMoney(float start, float target, float time, int steps) {
    const float diff = target - start;
    // A change of less than one coin is dropped, not rounded.
    if (std::fabs(diff) < 1.0f) co_return;
    const float step = diff / static_cast<float>(steps);
    // Written before the first wait, so stopping the routine partway cuts short the animation and
    // not the payment.
    if (PlayerStatusData* status = PlayerStatusDataRef()) status->CurrentMoney = target;
    // Only a change of more than 10000 coins is saved here, in either direction.
    if (std::fabs(diff) > 10000.0f) {
        if (DUtitlity::SaveManager* save = SaveManagerRef()) save->SavePlayerData();
    }
    float running = start;
    // The step count bounds the loop: on large balances a small step can vanish in float rounding.
    for (int i = 0; i < steps && ((diff > 0.0f && running < target) || (diff < 0.0f && running > target));
         ++i) {
        running += step;
        const float j = engine::Random::value() * (step / 2.0f);
        UpdateUI(running < target ? running - j : running + j);
        co_await engine::Wait::Seconds(time / static_cast<float>(steps));
    }
    // The random shift also applies to the last step, so the label is set to the stored balance at
    // the end.
    UpdateUI(GetPlayerCurrentMoney());
}

std::string PlayerMoneyManager::FormatN0(float amount) {
    // Handled first, since these values have no digits to group.
    if (std::isnan(amount)) return "NaN";
    if (std::isinf(amount)) return amount < 0.0f ? "-\u221e" : "\u221e";
    double rounded = std::round(static_cast<double>(amount));
    // Tested after rounding: -0.4 becomes a negative zero, which is not below zero, and so prints
    // "0" without a sign.
    const bool negative = rounded < 0.0;
    // Every float is exact as a double, and fmt writes a whole double's every digit.
    const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    return negative ? "-" + out : out;
}

// The coin bar's label widget is bound to LabelText once the UI kit draws it.
void PlayerMoneyManager::UpdateUI(float amount) {
    _labelText = FormatN0(amount);
}

// The idle sparkle on the settings UI's coin counter, at most once per interval.
void PlayerMoneyManager::PlayParticle() {
    if (particleInterval > 0.0f) return;
    // Set before the counter is looked up, so a missing counter also waits out the interval.
    particleInterval = 0.2f;
    engine::Transform* counter =
        PlayerSettingsUI::Instance ? PlayerSettingsUI::Instance->CoinSymbol.get() : nullptr;
    if (counter == nullptr) return;
    if (auto* particle = counter->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true))
        particle->Play();
}

void PlayerMoneyManager::ShowShopBtn(bool b) {
    if (shopBtn) shopBtn->SetActive(b);
}

void PlayerMoneyManager::OpenShopUI(ItemType tab) {
    if (SalesPackageManager::Instance != nullptr) {
        // The routine is started on the sales manager, so it belongs to that component and not to
        // this one.
        SalesPackageManager::Instance->StartRoutine(SalesPackageManager::Instance->OpenShopCo(tab));
    }
}

void PlayerMoneyManager::OpenShopByButton() {
    if (engine::SceneManager::activeSceneName() != "level") {
        if (PlayerStatusData* status = PlayerStatusDataRef()) status->NewUserFristClick = false;
    }
    OpenShopUI(ItemType::None);
}

void PlayerMoneyManager::Start() {
    StartRoutine(StartCo());
}

engine::Routine PlayerMoneyManager::StartCo() {
    // Lets the first frame pass before the record is read. The direct change then writes back the
    // same balance, which fills the label, saves and tells the listeners.
    co_await engine::Wait::EndOfFrame();
    ChangeMoney(GetPlayerCurrentMoney(), true);
}

void PlayerMoneyManager::Update() {
    // May end slightly below zero, which PlayParticle takes as ready.
    if (particleInterval > 0.0f) particleInterval -= engine::Time::deltaTime();
}
