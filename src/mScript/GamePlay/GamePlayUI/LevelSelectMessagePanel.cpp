/*
 * Fills one panel with a booster's banner, translated name and translated description, then shows
 * it. ShowPanel may be called again for another item, since it overwrites all three parts before
 * showing.
 */
#include "mScript/GamePlay/GamePlayUI/LevelSelectMessagePanel.h"

#include "engine/locale/Localization.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/GamePlayUI/SpriteByRef.h"

void LevelSelectMessagePanel::Awake() {
    // A panel set in the template wins; otherwise the one on this same object is used.
    if (!PanelUI) PanelUI = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
}

void LevelSelectMessagePanel::ShowPanel(const Item& item) {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetSortingLayerName("Foreground");
    if (itemIcon) {
        itemIcon->SetSprite(SpriteByRef(item.BannerIcon));
        // Follows SetSprite because the native size comes from the sprite just set.
        itemIcon->SetNativeSize();
    }
    // ItemName and Description are localization keys, not display text.
    if (itemName) itemName->SetText(engine::Localization::Get(item.ItemName));
    if (itemDescription) itemDescription->SetText(engine::Localization::Get(item.Description));
    if (PanelUI) PanelUI->Show();
}

void LevelSelectMessagePanel::HidePanel() {
    if (PanelUI) PanelUI->Hide();
}

VI_TEMPLATE_COMPONENT(LevelSelectMessagePanel, f.Field("PanelUI", &LevelSelectMessagePanel::PanelUI);
                      f.Field("itemIcon", &LevelSelectMessagePanel::itemIcon);
                      f.Field("itemName", &LevelSelectMessagePanel::itemName);
                      f.Field("itemDescription", &LevelSelectMessagePanel::itemDescription);
                      f.Method("HidePanel", &LevelSelectMessagePanel::HidePanel));
