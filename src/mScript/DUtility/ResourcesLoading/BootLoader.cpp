/*
 * Opens a shared bundle and its own in Awake, then creates one object per asset name from a
 * routine begun in Start. Awake has to run first, because the routine works on the bundle opened
 * there.
 */
#include "mScript/DUtility/ResourcesLoading/BootLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"

namespace {

constexpr float kSpacing = 0.1f;
constexpr int kTweenCapacity = 1000;
constexpr int kSequenceCapacity = 250;

}  // namespace

void BootLoader::Awake() {
    // Stays open for the whole run.
    DUtility::AssetBundleManager::Instance().LoadFromFile("commonbundle", false);
    _bundle = DUtility::AssetBundleManager::Instance().LoadFromFile(BundleName, false);
    engine::TweenManager::Instance().SetCapacity(kTweenCapacity, kSequenceCapacity);
}

void BootLoader::Start() {
    StartRoutine(CreateObjects());
}

engine::Routine BootLoader::CreateObjects() {
    co_await engine::Wait::Seconds(kSpacing);
    // Without a bundle nothing is created and Finished stays false.
    if (!_bundle) co_return;
    const std::vector<std::string> names = _bundle->GetAllAssetNames();
    for (const std::string& name : names) {
        // This wait adds to the one above: the first object comes after about 0.2 s, the third
        // after about 0.4 s.
        co_await engine::Wait::Seconds(kSpacing);
        if (engine::GameObject* made = engine::Templates::Instantiate(name)) {
            made->transform()->SetPosition(engine::Vector3{});
            made->transform()->SetRotation(engine::Quaternion::identity());
            _created.emplace_back(made);
        }
    }
    // Released only after the loop, once every name has been tried; a name that yields no object
    // is skipped.
    _bundle->Unload(false);
    _bundle.reset();
    _finished = true;
}
