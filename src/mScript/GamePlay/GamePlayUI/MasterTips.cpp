/*
 * Shows the goals panel and hands control back when it is tapped. ShowStart stores a close
 * callback and shows the panel, ShowEnd switches to the end texts and lets Mark draw both results,
 * and OnClick hides the panel and runs what is stored in onClose.
 */
#include "mScript/GamePlay/GamePlayUI/MasterTips.h"

#include "engine/core/GameObject.h"
#include "engine/panel/UIPanel.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/GamePlayUI/SpriteByRef.h"

void MasterTips::ShowStart(std::function<void()> close) {
    if (close) {
        // A callback already waiting is chained in front of the new one, so one tap runs both,
        // oldest first.
        std::function<void()> before = std::move(onClose);
        onClose = [before, close] {
            if (before) before();
            close();
        };
    }
    if (uiElement) {
        uiElement->Show();
    } else {
        // Without a panel there is nothing to tap, so the close path runs now and the caller is
        // not left waiting.
        OnClick();
    }
}

void MasterTips::Mark(const engine::Ref<engine::Image>& img, const engine::Ref<engine::Image>& line,
                      const engine::Ref<engine::Text>& label, bool met) {
    if (img) {
        img->gameObject()->SetActive(true);
        img->SetSprite(SpriteByRef(met ? complete : fail));
    }
    if (!line) return;
    line->gameObject()->SetActive(!met);
    // A failed goal is struck through across its label.
    if (!met && label) {
        if (auto* rt = line->rectTransform())
            rt->SetSizeDelta({label->preferredWidth() + 20.0f, rt->sizeDelta().y});
    }
}

void MasterTips::ShowEnd(bool rc, bool c) {
    if (startText) startText->SetActive(false);
    if (endText) endText->SetActive(true);
    Mark(removeCardImg, removeCardLine, removeCardText, rc);
    Mark(challengeImg, challengeLine, challengeText, c);
    if (uiElement) uiElement->Show();
}

void MasterTips::OnClick() {
    if (uiElement) uiElement->Hide();
    // onClose is emptied before the call, so the callback may call ShowStart and store a new one,
    // and a second tap does not run the old one again.
    std::function<void()> close = std::move(onClose);
    onClose = nullptr;
    if (close) close();
}

bool MasterTips::IsShow() const {
    return uiElement && uiElement->IsVisible();
}

VI_TEMPLATE_COMPONENT(MasterTips, f.Field("uiElement", &MasterTips::uiElement);
                      f.Field("startText", &MasterTips::startText); f.Field("endText", &MasterTips::endText);
                      f.Field("removeCardImg", &MasterTips::removeCardImg);
                      f.Field("challengeImg", &MasterTips::challengeImg);
                      f.Field("complete", &MasterTips::complete); f.Field("fail", &MasterTips::fail);
                      f.Field("removeCardLine", &MasterTips::removeCardLine);
                      f.Field("challengeLine", &MasterTips::challengeLine);
                      f.Field("removeCardText", &MasterTips::removeCardText);
                      f.Field("challengeText", &MasterTips::challengeText);
                      f.Method("OnClick", &MasterTips::OnClick));
