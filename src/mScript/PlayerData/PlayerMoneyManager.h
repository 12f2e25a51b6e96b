/*
 * Declares a singleton that joins the coin balance to what the player sees of it: calls such as
 * AddMoney and Pay sit beside the label text, the coin particles and the shop button. Balances and
 * added amounts are floats, while the price given to Pay is a whole number. Pay reports its
 * outcome through two callbacks and not through a return value.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "mScript/DUtility/Singleton.h"
#include "mScript/PlayerData/ItemType.h"

// Pointers and Refs are the only uses of these two types here, so forward declarations do and
// their headers stay out.
class PlayerStatusData;
namespace DUtitlity {
class SaveManager;
}

// Every change of the coin balance (the player record's CurrentMoney).
class PlayerMoneyManager : public Singleton<PlayerMoneyManager> {
  public:
    // Steps and seconds of an animated change (boot data; both positive).
    int ChangeFrequency = 10;
    // Split evenly, the defaults of 10 steps over 1.0 second come to 0.1 seconds a step.
    float ChangeTotalTime = 1.0f;
    engine::Ref<engine::GameObject> CoinGeneratorRef;
    engine::Event<float> OnMoneyChange;
    std::string Tier1CoinSprite;
    std::string Tier2CoinSprite;
    std::string Tier3CoinSprite;
    std::string Tier4CoinSprite;
    engine::Ref<engine::GameObject> shopBtn;
    float particleInterval = 0.0f;

    PlayerStatusData* PlayerStatusDataRef();
    void SetPlayerStatusDataRef(PlayerStatusData* value);
    DUtitlity::SaveManager* SaveManagerRef();
    void SetSaveManagerRef(DUtitlity::SaveManager* value);

    float GetPlayerCurrentMoney();
    void AddMoney(float amount);
    void Pay(int cost, const std::function<void()>& OnSucess, const std::function<void()>& OnFailure);
    void ChangeMoney(float endPoint, bool direct);
    void UpdateUI(float amount);
    void PlayParticle();
    void ShowShopBtn(bool b);
    void OpenShopUI(ItemType tab);
    void OpenShopByButton();

    // What the coin bar's number label shows.
    const std::string& LabelText() const { return _labelText; }
    // "N0": whole coins with group separators.
    static std::string FormatN0(float amount);

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine StartCo();
    engine::Routine CountMoney(float start, float target, float time, int steps);

    engine::Ref<PlayerStatusData> _playerStatusDataRef;
    engine::Ref<DUtitlity::SaveManager> _saveManagerRef;
    engine::RoutineHandle _countRoutine;
    std::string _labelText;
};
