/*
 * Drives one area's button on the world map: its star counts, its lock, the player's portrait and
 * the click that loads the area. The template at the end binds the parts and the area index, and
 * each part is tested for null before use, so a button may lack some of them. A timed unlock ends
 * by invoking the button itself, while an instant one only changes its look and state.
 */
#include "mScript/Level/AreaSelectButton.h"

#include <cmath>
#include <string>

#include "engine/input/EventSystem.h"
#include "engine/render/Sprites.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/UITween.h"
#include "mScript/FacebookManager.h"
#include "mScript/Level/WorldManager.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/UI/Settings/PlayerSettingsUI.h"

void AreaSelectButton::SetStars(int current, int max) {
    if (CurrentStarCount) CurrentStarCount->SetText(std::to_string(current));
    if (MaxStarCount) MaxStarCount->SetText(std::to_string(max));
}

void AreaSelectButton::Unlock(float fadeTime) {
    if (Select) Select->SetInteractable(true);
    if (PopUpButton) PopUpButton->SetActive(false);
    // A time under 0.001, such as 0, means no animation: lock and dark background are switched off
    // and the button is not invoked.
    if (std::fabs(fadeTime) < 0.001f) {
        if (Lock) Lock->gameObject()->SetActive(false);
        if (DarkBG) DarkBG->gameObject()->SetActive(false);
        return;
    }
    if (Select) engine::EventSystem::SetSelectedGameObject(Select->gameObject());
    if (DarkBG) engine::UITween::Fade(DarkBG.get(), 0.0f, fadeTime);
    if (!Lock) return;
    // The click waits for the lock's fade to end, so without a Lock there is no automatic click.
    engine::UITween::Fade(Lock.get(), 0.0f, fadeTime).OnComplete(this, [this] {
        if (!Select) return;
        Select->Invoke();
        engine::EventSystem::SetSelectedGameObject(Select->gameObject());
    });
}

void AreaSelectButton::TogglerUserIcon(bool onOff, bool fast) {
    if (!onOff) {
        if (UserPortrait) {
            UserPortrait->Hide(fast);
            // Only a fast hide deactivates the object here, which is why showing activates it
            // again before Show.
            if (fast) UserPortrait->gameObject()->SetActive(false);
        }
        return;
    }
    const PlayerStatusData* status = PlayerStatusData::Instance;
    const std::string name = status ? status->CurrentPortraitName : "1";
    if (Portrait) {
        const engine::Sprite* sprite = nullptr;
        // Portrait "53" prefers the Facebook sprite. If that is not found, the sprite named "53"
        // is tried, and if both fail the old picture stays.
        if (name == "53" && !FacebookManager::FBSprite.empty())
            sprite = engine::Sprites::Find(FacebookManager::FBSprite);
        if (sprite == nullptr) sprite = engine::Sprites::Find(name);
        if (sprite != nullptr) Portrait->SetSprite(sprite);
    }
    if (Hat) Hat->gameObject()->SetActive(status != nullptr && status->needHat);
    if (UserPortrait) {
        UserPortrait->gameObject()->SetActive(true);
        UserPortrait->Show(fast);
    }
}

void AreaSelectButton::SelectClick() {
    if (WorldManager::Instance) WorldManager::Instance->LoadArea(index);
}

VI_TEMPLATE_COMPONENT(AreaSelectButton, f.Ref("CurrentStarCount", &AreaSelectButton::CurrentStarCount);
                      f.Ref("MaxStarCount", &AreaSelectButton::MaxStarCount);
                      f.Ref("Lock", &AreaSelectButton::Lock); f.Ref("DarkBG", &AreaSelectButton::DarkBG);
                      f.Ref("UserPortrait", &AreaSelectButton::UserPortrait);
                      f.Ref("Portrait", &AreaSelectButton::Portrait); f.Ref("Hat", &AreaSelectButton::Hat);
                      f.Ref("Select", &AreaSelectButton::Select);
                      f.Ref("PopUpButton", &AreaSelectButton::PopUpButton);
                      f.Field("index", &AreaSelectButton::index);
                      f.Method("SelectClick", &AreaSelectButton::SelectClick););
