#include "mScript/Lottery/LotteryManager.h"

#include "engine/core/GameObject.h"

void LotteryManager::Update() {
    if (_finished || !OnLotteryFinish.HasListeners()) return;
    _finished = true;
    OnLotteryFinish.Invoke();
    engine::GameObject::Destroy(gameObject());
}
