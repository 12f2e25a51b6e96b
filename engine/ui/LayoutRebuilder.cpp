#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

int Depth(Transform* t) {
    int d = 0;
    for (; t; t = t->parent())
        ++d;
    return d;
}

void LayOut(std::vector<Transform*>& objects) {
    std::sort(objects.begin(), objects.end(), [](Transform* a, Transform* b) { return Depth(a) > Depth(b); });
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    for (Transform* t : objects) {
        auto* group = t->GetComponent<LayoutGroup>();
        auto* fitter = t->GetComponent<ContentSizeFitter>();
        if (fitter && fitter->isActiveAndEnabled()) fitter->Fit();
        if (group && group->isActiveAndEnabled()) group->Arrange();
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    std::vector<Transform*> objects;
    for (LayoutGroup* g : LayoutGroup::all()) {
        Transform* t = g->transform();
        if (t && g->isActiveAndEnabled() && (t == root || t->IsChildOf(root))) objects.push_back(t);
    }
    for (auto* f : root->GetComponentsInChildren<ContentSizeFitter>())
        objects.push_back(f->transform());
    LayOut(objects);
}

void LayoutRebuilder::RebuildAll() {
    std::vector<Transform*> objects;
    for (LayoutGroup* g : LayoutGroup::all())
        if (g->isActiveAndEnabled()) objects.push_back(g->transform());
    for (ContentSizeFitter* f : ContentSizeFitter::all())
        if (f->isActiveAndEnabled()) objects.push_back(f->transform());
    if (!objects.empty()) LayOut(objects);
}

}  // namespace engine
