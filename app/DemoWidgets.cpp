#include "DemoWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Screen.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Text.h"
#include "mScript/FpsReporter.h"
#include "mScript/UI/AnimationScript/CoinBlastTemplate.h"
#include "mScript/UI/AnimationScript/NewCoinBlast.h"
#include "mScript/UI/AnimationScript/SignAnimation.h"

using namespace engine;

namespace {

VI_TEMPLATE_COMPONENT(DemoWidgets, f.Field("paid", &DemoWidgets::paid); f.Field("blast", &DemoWidgets::blast);
                      f.Method("OnCoins", &DemoWidgets::OnCoins));

}  // namespace

void DemoWidgets::Create() {
    // The coin burst is a piece the game builds in code; the strip instances it.
    CoinBlastTemplate::Register();
    Templates::Instantiate("Demo - Widgets");
}

void DemoWidgets::Awake() {
    GameObject::DontDestroyOnLoad(gameObject());
}

void DemoWidgets::Start() {
    if (auto* sign = GameObject::FindObjectOfType<SignAnimation>()) sign->StartJump();
    if (auto* fps = GetComponent<FpsReporter>())
        fps->fpsPosition = Rect(10, static_cast<float>(Screen::height() - 26), 400, 20);
}

void DemoWidgets::OnCoins() {
    NewCoinBlast* burst = blast.get();
    if (!burst) return;
    // From the middle of the window, as a reward window does.
    burst->transform()->SetLocalPosition(Vector3(0, 120, 0));
    // Paid once per burst, when the first coin arrives.
    burst->Play([this] {
        ++_coins;
        if (Text* t = paid.get()) t->SetText("x " + std::to_string(_coins * 100));
    });
}
