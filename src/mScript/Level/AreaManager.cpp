#include "mScript/Level/AreaManager.h"

#include "engine/core/StaticReset.h"
#include "engine/util/Files.h"
#include "engine/util/Paths.h"
#include "mScript/AreaInfoManager.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DownloadManage/DownloadManage.h"

AreaManager* AreaManager::Instance = nullptr;

namespace {
engine::StaticReset::Registrar s_reset{[] { AreaManager::ResetStatics(); }};
}

void AreaManager::Awake() {
    Instance = this;
    const ::AreaInfo* area = AreaInfoManager::AreaInfo();
    if (area == nullptr) return;
    for (const std::string& name : area->islandInfoNames) {
        const std::string path = DownloadManage::Instance
                                     ? DownloadManage::Instance->CheakRes(name, false, 0)
                                     : engine::Files::Combine(engine::Paths::streamingAssetsPath(), name);
        if (path.empty()) continue;
        auto bundle = DUtility::AssetBundleManager::Instance().LoadFromFile(path, true);
        if (!bundle) continue;
        islandInfoBundle = name;
        islandInfo = bundle->LoadText("islandinfo").value_or("");
        bundle->Unload(false);
        return;
    }
}

void AreaManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AreaManager::ResetStatics() {
    Instance = nullptr;
}
