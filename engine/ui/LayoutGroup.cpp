/*
 * Supplies what the concrete groups share: a list of live groups, the choice of children that take
 * part, and how a child is measured and placed. A subclass gets its children from LayoutChildren,
 * may size them with ChildSize, and hands top-left offsets to Place. Measuring recurses through
 * nested groups by way of PreferredSize.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<LayoutGroup*>& Groups() {
    // Built on first use, so a group constructed during static initialisation still finds it
    // ready.
    static std::vector<LayoutGroup*> groups;
    return groups;
}
}  // namespace

LayoutGroup::LayoutGroup() {
    Groups().push_back(this);
}

LayoutGroup::~LayoutGroup() {
    std::erase(Groups(), this);
}

const std::vector<LayoutGroup*>& LayoutGroup::all() {
    return Groups();
}

RectTransform* LayoutGroup::rectTransform() const {
    return transform()->asRect();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        auto* rt = t->asRect();
        if (!rt || !rt->gameObject()->activeSelf()) continue;
        // Skipped children take no slot or spacing, as callers count only this list. A disabled
        // LayoutElement does not exclude its child.
        if (auto* le = rt->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::ChildSize(RectTransform* child, bool controlWidth, bool controlHeight) {
    Vector2 rectSize = child->rect().size();
    // A group that sizes neither axis keeps the child's rect: nothing below is asked.
    if (!controlWidth && !controlHeight) return rectSize;
    Vector2 size = rectSize;
    // An enabled group wins over a graphic on the same object, so a panel with a background image
    // is sized by its contents.
    if (auto* group = child->GetComponent<LayoutGroup>(); group && group->enabled()) {
        size = group->PreferredSize();
    } else if (auto* g = child->GetComponent<Graphic>(); g && g->enabled()) {
        Vector2 p = g->preferredSize();
        if (p.x >= 0) size.x = p.x;
        if (p.y >= 0) size.y = p.y;
    }
    // Applied last, so it overrides either source, one axis at a time.
    if (auto* le = child->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    if (!controlWidth) size.x = rectSize.x;
    if (!controlHeight) size.y = rectSize.y;
    return size;
}

void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) {
    // x, y: the child's top-left from the parent's top-left, y down.
    Vector2 topLeft(0, 1);
    // Each value is compared before it is written, so a settled layout calls no setters.
    if (!(child->anchorMin() == topLeft) || !(child->anchorMax() == topLeft))
        child->SetAnchors(topLeft, topLeft);
    if (!(child->sizeDelta() == Vector2(w, h))) child->SetSizeDelta(Vector2(w, h));
    Vector2 p = child->pivot();
    // Converts the top-left, y-down offset to the pivot's position with y up: x 10, y 20, size 100
    // by 40 and a centred pivot give (60, -40).
    Vector2 ap(x + p.x * w, -(y + (1 - p.y) * h));
    if (!(child->anchoredPosition() == ap)) child->SetAnchoredPosition(ap);
}

}  // namespace engine
