/*
 * Shows a gift of boosters and, on the first press, flies one icon per unit to the button that
 * uses it, then closes the panel. ShowPanel stores the type and count and arms the button; OnClick
 * passes to SendItem, which builds a single sequence out of AddIconFlight calls. The type decides
 * the target, so ShowPanel has to run before a press.
 */
#include "mScript/GamePlay/GamePlayUI/GivePropsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "mScript/GamePlay/GamePlayUI/ItemButton.h"
#include "mScript/GamePlay/GamePlayUI/LevelUIManager.h"
#include "mScript/GamePlay/GamePlayUI/SpriteByRef.h"

void GivePropsPanel::Awake() {
    if (!PanelUI) PanelUI = engine::Ref<engine::UIPanel>(GetComponent<engine::UIPanel>());
    // levelUIManager is not among the template fields registered below, so unless other code has
    // set it, it is searched for here.
    if (!levelUIManager)
        levelUIManager = engine::Ref<LevelUIManager>(engine::GameObject::FindObjectOfType<LevelUIManager>());
}

void GivePropsPanel::ShowPanel(const Item& item, int n) {
    count = n;
    // Arms the button again; OnClick leaves the flag set after the press.
    isClick = false;
    type = item.Type;
    if (itemIcon) {
        itemIcon->preserveAspect = true;
        itemIcon->SetSprite(SpriteByRef(item.BannerIcon));
        // Comes after SetSprite, because the native size is taken from the sprite in place.
        itemIcon->SetNativeSize();
    }
    if (itemName) itemName->SetText(engine::Localization::Get(item.ItemName));
    if (itemDescription) itemDescription->SetText(engine::Localization::Get(item.Description));
    if (itemCount) itemCount->SetText("x " + std::to_string(n));
    if (PanelUI) PanelUI->Show();
}

bool GivePropsPanel::IsVisible() const {
    return PanelUI && PanelUI->IsVisible();
}

void GivePropsPanel::OnClick() {
    // A second press during the flight would launch another set of icons and another hide.
    if (isClick) return;
    isClick = true;
    SendItem();
}

void GivePropsPanel::HidePanel() {
    if (PanelUI) PanelUI->Hide();
}

void GivePropsPanel::SendItem() {
    engine::Sequence seq = engine::Sequence::Create();
    // The first flight doesn't depend on count, so the loop adds count - 1 more. A count of 1
    // gives just this one; a count of 3 adds two that run from 0.3 to 1.1 s.
    AddIconFlight(seq, 0.0f, 0.8f);
    // Every further unit starts together, a little after the first.
    for (int i = 1; i < count; ++i)
        AddIconFlight(seq, 0.3f, 0.8f);
    // The pause follows the last landing, so the panel hides at about 0.9 s for one unit and 1.2 s
    // for several. Without an icon there are no flights and only the pause remains.
    seq.AppendInterval(0.1f).SetTarget(this).OnComplete(this, [this] { HidePanel(); });
}

void GivePropsPanel::AddIconFlight(engine::Sequence& seq, float at, float seconds) {
    engine::RectTransform* source = itemIcon ? itemIcon->rectTransform() : nullptr;
    if (!source) return;
    // The copy shares the icon's parent, so the size and scale copied below mean the same in both
    // places.
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("GivenIcon", source->parent());
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    auto* image = go->AddComponent<engine::Image>();
    image->SetSprite(itemIcon->sprite());
    image->preserveAspect = true;
    // The copy must not catch presses meant for the controls beneath it.
    image->raycastTarget = false;
    rt->SetSizeDelta(source->sizeDelta());
    rt->SetPosition(source->position());
    rt->SetLocalScale(source->localScale());
    engine::Ref<engine::GameObject> copy(go);
    if (type == ItemType::WildCard && wildPos) {
        // The target's x scale is used on all three axes, so the icon keeps its proportions.
        const float s = wildPos->localScale().x;
        seq.Insert(at, engine::Tween::Move(rt, wildPos->position(), seconds))
            .Insert(at, engine::UITween::Size(rt, wildPos->sizeDelta(), seconds))
            .Insert(at, engine::Tween::Scale(rt, {s, s, s}, seconds))
            .InsertCallback(at + seconds, this, [copy] {
                // The Ref is tested because the copy may already have been destroyed along with
                // its parent.
                if (copy) engine::GameObject::Destroy(copy.get());
            });
        return;
    }
    LevelUIManager* ui = levelUIManager.get();
    // Any other type, or a wild card without wildPos, heads for ItemButton1. If that button can't
    // be reached, the end stays at the icon's own position and it shrinks in place to a quarter.
    engine::Vector3 end = rt->position();
    if (ui && ui->ItemButton1) end = ui->ItemButton1->transform()->position();
    seq.Insert(at, engine::Tween::Move(rt, end, seconds))
        .Insert(at, engine::Tween::Scale(rt, 0.25f, seconds))
        .InsertCallback(at + seconds, this, [copy] {
            if (copy) copy->SetActive(false);
        });
}

VI_TEMPLATE_COMPONENT(GivePropsPanel, f.Field("PanelUI", &GivePropsPanel::PanelUI);
                      f.Field("wildPos", &GivePropsPanel::wildPos);
                      f.Field("itemIcon", &GivePropsPanel::itemIcon);
                      f.Field("itemName", &GivePropsPanel::itemName);
                      f.Field("itemDescription", &GivePropsPanel::itemDescription);
                      f.Field("itemCount", &GivePropsPanel::itemCount);
                      f.Method("OnClick", &GivePropsPanel::OnClick);
                      f.Method("HidePanel", &GivePropsPanel::HidePanel));
