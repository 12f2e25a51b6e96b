/*
 * Fills in a payout label, places it, and runs a coin or pearl burst from it. SetLook starts the
 * cycle by activating the object and launching Burst, which deactivates it at the end. SetPearl
 * changes the icon and the burst's target, and must come before Burst reads them one frame later.
 */
#include "mScript/GamePlay/GamePlayUI/EndgameHandCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/locale/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mScript/GamePlay/GamePlayUI/myCoinBlast.h"

myCoinBlast* EndgameHandCounter::Blast() const {
    return GetComponentInChildren<myCoinBlast>(true);
}

void EndgameHandCounter::SetLook(int cost, int count, engine::Vector3 pos) {
    if (TopText) TopText->SetText(engine::Localization::Get("SURPLUS x") + std::to_string(count));
    if (BottomText) BottomText->SetText(std::to_string(cost) + " !!");
    transform()->SetPosition(pos);
    // The world position is applied first and only then is local z flattened. A label landing at
    // local (120, 40, -7) ends at (120, 40, 0), in its parent's plane.
    engine::Vector3 local = transform()->localPosition();
    local.z = 0.0f;
    transform()->SetLocalPosition(local);
    gameObject()->SetActive(true);
    StartRoutine(Burst());
}

void EndgameHandCounter::SetPearl(const std::string& sp0, const std::string& m, engine::Transform* t) {
    if (BottomText) {
        if (auto* icon = BottomText->GetComponentInChildren<engine::Image>(true)) icon->SetSprite(sp0);
        if (auto* icon = BottomText->GetComponentInChildren<engine::SpriteRenderer>(true))
            icon->SetSprite(sp0);
    }
    if (myCoinBlast* blast = Blast()) {
        blast->SetPearl(m);
        blast->SetEndPosition(t);
    }
}

engine::Routine EndgameHandCounter::Burst() {
    // This frame's delay lets a SetPearl call made right after SetLook take effect before isPearl
    // is read.
    co_await engine::Wait::Frame();
    engine::Ref<myCoinBlast> blast(Blast());
    if (blast) {
        // A pearl burst keeps the end position it was given; otherwise the coin target is set anew
        // on each run.
        if (!blast->isPearl) blast->SetEndPosition(myCoinBlastsEndPos.get());
        blast->Play();
        auto homing = [blast] { return !blast || blast->Homing(); };
        // Waiting for the start comes first, because Homing() may still be false just after Play
        // and the second wait would then end at once. Both conditions also end if the blast is
        // destroyed.
        co_await engine::Wait::Until(homing);
        auto done = [blast] { return !blast || !blast->Homing(); };
        co_await engine::Wait::Until(done);
    }
    // Free for the next card.
    gameObject()->SetActive(false);
}

VI_TEMPLATE_COMPONENT(EndgameHandCounter, f.Field("BottomText", &EndgameHandCounter::BottomText);
                      f.Field("TopText", &EndgameHandCounter::TopText);
                      f.Field("myCoinBlastsEndPos", &EndgameHandCounter::myCoinBlastsEndPos));
