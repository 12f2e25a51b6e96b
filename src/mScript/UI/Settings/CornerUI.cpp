/*
 * Folds a panel out and in on alternate arrow taps. settingsOpen holds the state and picks Show or
 * Hide, so its starting value in the template has to match how the panel and arrow start.
 */
#include "mScript/UI/Settings/CornerUI.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/RectTransform.h"

VI_TEMPLATE_COMPONENT(CornerUI, f.Ref("ArrowImage", &CornerUI::ArrowImage);
                      f.Ref("PanelUI", &CornerUI::PanelUI); f.Field("settingsOpen", &CornerUI::settingsOpen);
                      f.Method("OnArrowClick", &CornerUI::OnArrowClick));

void CornerUI::OnArrowClick() {
    settingsOpen = !settingsOpen;
    if (engine::Image* arrow = ArrowImage.get()) {
        engine::Transform* t = arrow->transform();
        // Half a turn about the y axis mirrors the arrow; the next tap turns it back.
        t->SetLocalRotation(t->localRotation() *
                            engine::Quaternion::Euler(engine::Vector3(0.0f, 180.0f, 0.0f)));
    }
    if (engine::UIPanel* panel = PanelUI.get()) {
        if (settingsOpen)
            panel->Show();
        else
            panel->Hide();
    }
}
