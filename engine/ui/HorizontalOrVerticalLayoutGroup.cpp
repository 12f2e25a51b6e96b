/*
 * Measures and places children in a row or a column with one body of code: main is the vector
 * index of the layout direction and cross the other, so s[main] is x in a row and y in a column.
 * PreferredSize sums sizes along main and takes the largest across. Arrange starts from the same
 * ChildSize results, hands out the leftover room, then advances a position child by child.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    auto children = LayoutChildren();
    int main = _vertical ? 1 : 0, cross = 1 - main;
    float along = 0, across = 0;
    for (RectTransform* c : children) {
        Vector2 s = ChildSize(c, childControlWidth, childControlHeight);
        along += s[main];
        across = std::max(across, s[cross]);
    }
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    Vector2 out;
    out[main] = along + (_vertical ? padding.vertical() : padding.horizontal());
    out[cross] = across + (_vertical ? padding.horizontal() : padding.vertical());
    return out;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    Vector2 size = rt->rect().size();
    int main = _vertical ? 1 : 0, cross = 1 - main;
    float padStart = _vertical ? padding.top : padding.left;
    float padEnd = _vertical ? padding.bottom : padding.right;
    float crossStart = _vertical ? padding.left : padding.top;
    float crossEnd = _vertical ? padding.right : padding.bottom;
    bool controlMain = _vertical ? childControlHeight : childControlWidth;
    bool controlCross = _vertical ? childControlWidth : childControlHeight;
    bool expandMain = _vertical ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = _vertical ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vector2> sizes;
    float total = 0;
    for (RectTransform* c : children) {
        sizes.push_back(ChildSize(c, childControlWidth, childControlHeight));
        total += sizes.back()[main];
    }
    float gaps = spacing * static_cast<float>(children.size() - 1);
    float room = size[main] - padStart - padEnd;
    // Negative when the children overflow; neither branch below then runs, so they keep their
    // sizes and start at the leading padding.
    float extra = room - total - gaps;
    float each = 0, offset = 0;
    // Spare room grows the children only if the group controls their main size; otherwise
    // alignment turns it into an offset. With room 300, two children of 100 and spacing 20, extra
    // is 80 and each child gains 40.
    if (expandMain && extra > 0 && controlMain) {
        each = extra / static_cast<float>(children.size());
    } else if (extra > 0) {
        int a = static_cast<int>(childAlignment);
        // Treats the anchor as an index into a 3 by 3 grid: value 5 is column 2, row 1, giving 1.0
        // across and 0.5 down.
        float f = _vertical ? (a / 3) * 0.5f : (a % 3) * 0.5f;
        offset = extra * f;
    }
    float crossRoom = size[cross] - crossStart - crossEnd;
    int a = static_cast<int>(childAlignment);
    float crossF = _vertical ? (a % 3) * 0.5f : (a / 3) * 0.5f;
    float pos = padStart + offset;
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        if (controlMain) s[main] += each;
        if (controlCross && expandCross) s[cross] = crossRoom;
        // A child larger than the cross room makes this difference negative, so at factor 0.5 it
        // sticks out equally on both sides.
        float crossPos = crossStart + (crossRoom - s[cross]) * crossF;
        float x = _vertical ? crossPos : pos;
        float y = _vertical ? pos : crossPos;
        Place(children[i], x, y, s.x, s.y);
        pos += s[main] + spacing;
    }
}

}  // namespace engine
