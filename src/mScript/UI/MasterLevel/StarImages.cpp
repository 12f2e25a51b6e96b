/*
 * Switches the star marks of a slot on and off through their game objects. SetStars only adds a
 * mark, so showing a new count means closing all of them first and then setting 0, 1 and so on; an
 * unassigned mark is skipped.
 */
#include "mScript/UI/MasterLevel/StarImages.h"

#include "engine/core/GameObject.h"
#include "engine/template/TemplateFields.h"
#include "engine/ui/Image.h"

namespace {
void Mark(const engine::Ref<engine::Image>& star, bool on) {
    if (star) star->gameObject()->SetActive(on);
}
bool On(const engine::Ref<engine::Image>& star) {
    // Looks at the mark's own active flag, so shownCount does not depend on whether a parent is
    // hidden.
    return star && star->gameObject()->activeSelf();
}
}  // namespace

void StarImages::OpenAllStars() {
    Mark(Star1, true);
    Mark(Star2, true);
    Mark(Star3, true);
}

void StarImages::CloseAllStars() {
    Mark(Star1, false);
    Mark(Star2, false);
    Mark(Star3, false);
}

void StarImages::SetStars(int index) {
    if (index == 0) Mark(Star1, true);
    if (index == 1) Mark(Star2, true);
    if (index == 2) Mark(Star3, true);
}

int StarImages::shownCount() const {
    return static_cast<int>(On(Star1)) + static_cast<int>(On(Star2)) + static_cast<int>(On(Star3));
}

VI_TEMPLATE_COMPONENT(StarImages, f.Ref("Star1", &StarImages::Star1); f.Ref("Star2", &StarImages::Star2);
                      f.Ref("Star3", &StarImages::Star3););
