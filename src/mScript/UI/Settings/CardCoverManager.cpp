/*
 * Sets up the card-back chooser: Start gives the covers their theme index and thumbnail, listens
 * to their selection and selects the one stored in the player record. UpdateLook then deselects
 * the covers whose place differs from the stored index, so a cover has to write that index before
 * it raises OnSelect.
 */
#include "mScript/UI/Settings/CardCoverManager.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/util/Log.h"
#include "mScript/PlayerData/PlayerStatusData.h"

VI_TEMPLATE_COMPONENT(CardCoverManager, f.Field("CardCovers", &CardCoverManager::CardCovers));

void CardCoverManager::Start() {
    _playerStatusDataRef = engine::Ref<PlayerStatusData>(PlayerStatusData::Instance);
    _resourceManager = engine::Ref<DUtility::DResourceManager>(DUtility::DResourceManager::Instance);
    DUtility::DResourceManager* resources = _resourceManager.get();
    const PlayerStatusData* status = _playerStatusDataRef.get();
    if (resources == nullptr || status == nullptr) return;
    const auto& themes = resources->CardThemes.Themes;
    if (themes.size() > CardCovers.size())
        engine::Log::Error("The card-back chooser has " + std::to_string(CardCovers.size()) + " covers for " +
                           std::to_string(themes.size()) + " themes");
    // With 5 themes and 4 covers the fifth theme gets no cover; a null entry leaves its theme out
    // as well.
    for (std::size_t i = 0; i < themes.size() && i < CardCovers.size(); ++i) {
        CardCoverSelectable* cover = CardCovers[i].get();
        if (cover == nullptr) continue;
        cover->index = static_cast<int>(i);
        // Removing first keeps the handler single when the same cover is set up twice.
        cover->OnSelect.Remove(this, &CardCoverManager::UpdateLook);
        cover->OnSelect.Add(this, &CardCoverManager::UpdateLook);
        cover->SetThumbnail(themes[i].ThumbNail);
        if (static_cast<int>(i) == status->CurrentCardThemeIndex) cover->Select();
    }
}

void CardCoverManager::UpdateLook() {
    const PlayerStatusData* status = _playerStatusDataRef.get();
    // Without a player record the first cover counts as the chosen one.
    const int chosen = status ? status->CurrentCardThemeIndex : 0;
    for (std::size_t i = 0; i < CardCovers.size(); ++i)
        if (CardCoverSelectable* cover = CardCovers[i].get(); cover && static_cast<int>(i) != chosen)
            cover->Deselect();
}
