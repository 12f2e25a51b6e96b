/*
 * Gathers the transforms that carry layout groups or size fitters, either under one root or
 * everywhere, and hands the list to one shared pass. That pass orders it deepest first and runs
 * the fitter and the group found on an object, so a parent is handled after its descendants in the
 * list.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Counts t itself, so a root gives 1 and its grandchild 3; null gives 0.
int Depth(Transform* t) {
    int d = 0;
    for (; t; t = t->parent())
        ++d;
    return d;
}

void LayOut(std::vector<Transform*>& objects) {
    // Each depth once, not at every comparison.
    static std::vector<std::pair<int, Transform*>> deep;
    // The static vector keeps its storage between calls, so the last call's entries must go first.
    deep.clear();
    for (Transform* t : objects)
        deep.emplace_back(Depth(t), t);
    std::sort(deep.begin(), deep.end(),
              [](const std::pair<int, Transform*>& a, const std::pair<int, Transform*>& b) {
                  return a.first > b.first;
              });
    for (std::size_t i = 0; i < deep.size(); ++i)
        objects[i] = deep[i].second;
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    for (Transform* t : objects) {
        auto* group = t->GetComponent<LayoutGroup>();
        auto* fitter = t->GetComponent<ContentSizeFitter>();
        // The active checks are made per component, because an object listed for its group may
        // hold a disabled fitter, and the other way round. Fit runs first so that Arrange sees its
        // result.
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
