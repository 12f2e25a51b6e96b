/*
 * Creates the celebration character from an asset bundle on the first request, plays its
 * animations and slides it away. StarGross launches StarGirl as a separate routine, and StarGirl
 * fills Girl and GirlTransform, which the other methods check before acting. Until creation
 * succeeds, StarGirl2 and HideGirl do nothing.
 */
#include "mScript/GamePlay/GamePlayUI/GirlJump.h"

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "mScript/Audio/AudioManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"

engine::Routine GirlJump::StarGross() {
    // The caller waits a single frame at most for this routine, not for the loading and animation
    // that StarGirl carries out.
    StartRoutine(StarGirl());
    co_await engine::Wait::Frame();
}

engine::Routine GirlJump::StarGirl() {
    // A later call finds Girl set and goes straight to the animation. After a failed attempt Girl
    // is still empty, so the next call tries again.
    if (!Girl) {
        std::shared_ptr<engine::AssetBundle> bundle =
            DUtility::AssetBundleManager::Instance().LoadFromFile("girlanimation", false);
        engine::GameObject* made = nullptr;
        if (bundle && bundle->Contains("armatureName"))
            made = engine::Templates::Instantiate("armatureName", transform());
        // The celebration is decoration: without the character the level's end goes on as it is.
        if (!made) {
            engine::Log::Warning("Celebration character unavailable: girlanimation/armatureName");
            if (bundle) bundle->Unload(false);
            co_return;
        }
        // Kept hidden while it is placed and its parts are looked up, then shown a frame later.
        made->SetActive(false);
        made->transform()->SetLocalPosition({582.8f, 205.0f, 0.0f});
        Girl = engine::Ref<engine::SkeletonAnimation>(
            made->GetComponentInChildren<engine::SkeletonAnimation>(true));
        GirlTransform = engine::Ref<engine::Transform>(made->transform());
        bundle->Unload(false);
        co_await engine::Wait::Frame();
        // Checked again because the object may have been destroyed during the frame's wait.
        if (GirlTransform) GirlTransform->gameObject()->SetActive(true);
        if (AudioManager* audio = AudioManager::Instance()) audio->Play("Stage3");
    }
    if (Girl) Girl->SetAnimation(0, "newAnimation", false);
}

void GirlJump::StarGirl2() {
    if (Girl) Girl->FadeIn("wuruchang", 0.25f, 1);
}

void GirlJump::HideGirl() {
    if (!GirlTransform) return;
    engine::Ref<engine::Transform> girl = GirlTransform;
    // The callback holds its own Ref and tests it, since the character can vanish during the 0.6 s
    // slide. From x 582.8 to 1500 it travels 917.2 units.
    engine::Tween::LocalMoveX(girl.get(), 1500.0f, 0.6f).OnComplete(this, [girl] {
        if (girl) girl->gameObject()->SetActive(false);
    });
}

VI_TEMPLATE_COMPONENT(GirlJump, (void)f);
