/*
 * Finds, opens and fits the picture behind a start popup. Open asks the download manager for the
 * bundle's path, switches to the built-in background when there is none, and returns the bundle
 * together with the sprite. Cover then puts such a sprite on an image and scales it up to its
 * parent.
 */
#include "mScript/UI/LevelSelect/PopupBackground.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "mScript/DUtility/ResourcesLoading/AssetBundleManager.h"
#include "mScript/DownloadManage/DownloadManage.h"

PopupBackground PopupBackground::Open(const std::string& bundleName, std::string bgName) {
    PopupBackground bg;
    DownloadManage* downloads = DownloadManage::Instance;
    std::string path = downloads ? downloads->CheakRes(bundleName, false, 0) : std::string();
    // An empty path means not available. Bundle and sprite name are switched together, since the
    // requested name belongs to the other bundle.
    if (path.empty()) {
        path = downloads ? downloads->CheakRes("bg1bundle", false, 0) : std::string();
        bgName = "bg1";
    }
    // Tested after the fallback, so it is true both for a requested "bg1" and for a substituted
    // one.
    bg.isBg1 = bgName == "bg1";
    if (!path.empty()) bg.bundle = DUtility::AssetBundleManager::Instance().LoadFromFile(path, true);
    if (!bg.bundle) {
        engine::Log::Warning("Popup background bundle unreadable: " + bundleName);
        return bg;
    }
    if (bg.bundle->Contains(bgName)) bg.sprite = engine::Sprites::Find(bgName);
    return bg;
}

void PopupBackground::Cover(engine::Image* image, const engine::Sprite* sprite) {
    if (image == nullptr || sprite == nullptr) return;
    image->SetSprite(sprite);
    engine::RectTransform* rt = image->rectTransform();
    auto* parent = rt ? dynamic_cast<engine::RectTransform*>(rt->parent()) : nullptr;
    if (parent == nullptr) return;
    const float w = rt->rect().width;
    const float h = rt->rect().height;
    if (h > 0.0f && parent->rect().height > h) {
        // One factor for all axes keeps the proportions: a parent 1200 high over an image 800 high
        // gives 1.5. An image already large enough keeps its present scale.
        const float k = parent->rect().height / h;
        rt->SetLocalScale({k, k, k});
    } else if (w > 0.0f && parent->rect().width > w) {
        const float k = parent->rect().width / w;
        rt->SetLocalScale({k, k, k});
    }
}
