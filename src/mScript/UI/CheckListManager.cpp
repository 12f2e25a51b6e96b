#include "mScript/UI/CheckListManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticReset.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/PlayerMoneyManager.h"

CheckListManager* CheckListManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { CheckListManager::ResetStatics(); }};

void Pay(float coins) {
    if (coins <= 0.0f) return;
    if (PlayerMoneyManager* money = PlayerMoneyManager::Instance()) money->AddMoney(coins);
}
}  // namespace

void CheckListManager::ResetStatics() {
    Instance = nullptr;
}

void CheckListManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        engine::Log::Warning("Duplicate CheckListManager");
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void CheckListManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CheckListManager::ShowStageReward(int coins, std::vector<SingleItem> items, int levelIndex,
                                       std::function<void()> onClose) {
    _last = {"stage", std::move(items), "", std::to_string(levelIndex), coins};
    Pay(static_cast<float>(coins));
    if (onClose) onClose();
}

void CheckListManager::ShowItem(std::vector<SingleItem> items, std::string description, std::string title,
                                std::function<void()> onClose, bool needCoinFly, bool needItemJump,
                                int CoinCount) {
    (void)needItemJump;
    (void)CoinCount;
    float coins = 0.0f;
    for (const SingleItem& i : items)
        if (i.ItemType == ItemType::Coin) coins += static_cast<float>(i.Count);
    _last = {"items", std::move(items), std::move(description), std::move(title), static_cast<int>(coins)};
    if (needCoinFly) Pay(coins);
    if (onClose) onClose();
}

void CheckListManager::ShowDailyAllReward() {
    _last = {"dailyAll", {}, "", "", 0};
}

VI_TEMPLATE_COMPONENT(CheckListManager, f.Ref("compBackReward", &CheckListManager::compBackReward););
