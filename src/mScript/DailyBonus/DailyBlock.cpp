/*
 * Runs one calendar day: a click goes to the page with the block's index, and the page decides
 * whether that day may be collected. The page then asks the block for its reward list, and uses it
 * to place the highlight, the check mark and the caption. The block pays nothing and keeps no
 * record of being collected.
 */
#include "mScript/DailyBonus/DailyBlock.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "mScript/DailyBonus/DailySignIn.h"
#include "mScript/PlayerData/PlayerStatusData.h"

namespace {
// Paid whenever Cost is above zero; the value of Cost itself does not change the amount.
constexpr int kCostCoins = 2000;
}

// The caption is read here, before the page can overwrite the text with "Today"; otherwise
// dayCaption would have no original to give back.
void DailyBlock::Awake() {
    if (engine::Text* t = DayText.get()) _dayCaption = t->text();
    if (engine::Button* b = button.get())
        b->onClick.Add(this, [this] {
            if (DailySignIn* page = dsi.get()) page->CollectByIndex(Index);
        });
}

std::vector<SingleItem> DailyBlock::AddItem() {
    std::vector<SingleItem> items = Item;
    if (Cost > 0.0f) items.insert(items.begin(), SingleItem(ItemType::Coin, kCostCoins));
    DailySignIn* page = dsi.get();
    if (Random6000 > 0 && page != nullptr) {
        // Index 2 takes the page's item 5 and writes its type to itemTypes slot 0; other days take
        // item 0 and slot 1. A page list too short for the entry adds nothing.
        const std::size_t entry = Index == 2 ? 5 : 0;
        if (entry < page->ib.Items.size()) {
            const SingleItem extra = page->ib.Items[entry];
            items.push_back(extra);
            if (PlayerStatusData* status = PlayerStatusData::Instance)
                status->itemTypes[Index == 2 ? 0 : 1] = extra.ItemType;
        }
    }
    return items;
}

void DailyBlock::ToggleHighlight(engine::RectTransform* highlight) {
    if (highlight == nullptr) return;
    highlight->SetSizeDelta({HighLightSize[0], HighLightSize[1]});
    // The local position is copied as it is, so the frame lands on the block only while both share
    // the same parent space.
    highlight->SetLocalPosition(transform()->localPosition());
}

void DailyBlock::ToggleChecked(bool on) {
    if (engine::Image* c = CheckedImage.get()) c->gameObject()->SetActive(on);
}

// Swaps the check for the reward picture: 0.8 s of waiting, 0.3 s shrinking the check, 0.3 s
// growing the item, about 1.4 s in all.
void DailyBlock::ToCheckeFalse() {
    engine::Transform* item = ItemImage.get();
    engine::Image* checked = CheckedImage.get();
    if (item != nullptr) {
        item->gameObject()->SetActive(true);
        item->SetLocalScale(engine::Vector3::zero());
    }
    engine::Sequence seq = engine::Sequence::Create();
    seq.SetTarget(this);
    seq.AppendInterval(0.8f);
    seq.AppendCallback(this, [this] {
        if (engine::GameObject* m = CheckMark.get()) m->SetActive(false);
    });
    if (checked != nullptr) seq.Append(engine::Tween::Scale(checked->transform(), 0.0f, 0.3f));
    if (item != nullptr) seq.Append(engine::Tween::Scale(item, 1.0f, 0.3f));
    seq.AppendCallback(this, [this] {
        if (engine::GameObject* m = CheckMark.get()) m->SetActive(true);
        if (engine::Image* c = CheckedImage.get()) {
            c->gameObject()->SetActive(false);
            // Scaled back to full size once hidden, or the next ToggleChecked(true) would show a
            // check of size zero.
            c->transform()->SetLocalScale(engine::Vector3::one());
        }
    });
}

VI_TEMPLATE_COMPONENT(DailyBlock, f.Ref("CheckedImage", &DailyBlock::CheckedImage);
                      f.Ref("ItemImage", &DailyBlock::ItemImage); f.Ref("CheckMark", &DailyBlock::CheckMark);
                      f.Field("Item", &DailyBlock::Item); f.Field("Cost", &DailyBlock::Cost);
                      f.Field("Random6000", &DailyBlock::Random6000); f.Field("Index", &DailyBlock::Index);
                      f.Ref("button", &DailyBlock::button); f.Ref("dsi", &DailyBlock::dsi);
                      f.Ref("DayText", &DailyBlock::DayText);
                      f.Ref("TomorrowText", &DailyBlock::TomorrowText);
                      f.Field("HighLightSize", &DailyBlock::HighLightSize););
