/*
 * Stores the cover's index as the player's card theme when it is selected, tells the listeners and
 * puts the mark on at the end of the frame. Deselect takes the mark off at once and brings the
 * select button back.
 */
#include "mScript/UI/Settings/CardCoverSelectable.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "mScript/PlayerData/PlayerStatusData.h"

VI_TEMPLATE_COMPONENT(CardCoverSelectable, f.Ref("BGImg", &CardCoverSelectable::BGImg);
                      f.Ref("SelectButton", &CardCoverSelectable::SelectButton);
                      f.Ref("Thumbnail", &CardCoverSelectable::Thumbnail);
                      f.Field("Tint", &CardCoverSelectable::Tint);
                      f.Method("Select", [](CardCoverSelectable& c) { c.Select(); }));

PlayerStatusData* CardCoverSelectable::PlayerStatusDataRef() {
    if (!_playerStatusDataRef)
        _playerStatusDataRef = engine::Ref<PlayerStatusData>(PlayerStatusData::Instance);
    return _playerStatusDataRef.get();
}

void CardCoverSelectable::Select() {
    // The record is written before the event, because CardCoverManager::UpdateLook reads it to
    // spare the chosen cover.
    if (PlayerStatusData* status = PlayerStatusDataRef()) status->CurrentCardThemeIndex = index;
    OnSelect.Invoke();
    // A routine needs an active object, so a cover selected while inactive is stored and announced
    // but not marked by this call.
    if (gameObject()->activeInHierarchy()) StartRoutine(MarkChosen());
}

engine::Routine CardCoverSelectable::MarkChosen() {
    // The button is switched off only after the listeners, and a click that led here, have been
    // dealt with.
    co_await engine::Wait::EndOfFrame();
    if (engine::Image* bg = BGImg.get()) bg->SetColor(Tint);
    if (engine::Button* button = SelectButton.get()) button->gameObject()->SetActive(false);
}

void CardCoverSelectable::Deselect() {
    if (engine::Button* button = SelectButton.get()) button->gameObject()->SetActive(true);
    if (engine::Image* bg = BGImg.get()) bg->SetColor(engine::Color::white());
}

void CardCoverSelectable::SetThumbnail(const std::string& sprite) {
    if (engine::Image* thumb = Thumbnail.get()) thumb->SetSprite(sprite);
}
