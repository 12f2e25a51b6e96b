#include "mScript/Lottery/LotteryManager.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"

void LotteryManager::Update() {
    if (_finished || !OnLotteryFinish.HasListeners()) return;
    _finished = true;
    OnLotteryFinish.Invoke();
    engine::GameObject::Destroy(gameObject());
}

VI_TEMPLATE_COMPONENT(LotteryManager, f.Ref("boxPos", &LotteryManager::boxPos););
