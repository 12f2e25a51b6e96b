#include "mScript/Atlantis/AtlantisMananger.h"

#include "engine/core/StaticReset.h"
#include "engine/util/Log.h"

AtlantisMananger* AtlantisMananger::Instance = nullptr;

namespace {
const bool kRegistered = (engine::StaticReset::Register(&AtlantisMananger::ResetStatics), true);
}

void AtlantisMananger::Awake() {
    if (Instance == nullptr) Instance = this;
}

void AtlantisMananger::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The article pictures come with the collection window.
std::string AtlantisMananger::GetArticleSprite(int article) const {
    (void)article;
    return {};
}

void AtlantisMananger::Show() {
    ++s_shown;
}

void AtlantisMananger::ShowMenu() {
    if (Instance != nullptr) {
        Instance->Show();
        return;
    }
    ++s_shown;
    engine::Log::Info("Atlantis menu");
}

void AtlantisMananger::ResetStatics() {
    Instance = nullptr;
    s_shown = 0;
}
