#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Places its active children in its rect. Children are anchored to the top-left corner.
class LayoutGroup : public Component {
  public:
    LayoutGroup();
    ~LayoutGroup() override;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // What the children need, padding included.
    virtual Vector2 PreferredSize() = 0;
    virtual void Arrange() = 0;

    RectTransform* rectTransform() const;
    static const std::vector<LayoutGroup*>& all();

    // A child's size for layout. On an axis the group controls: a layout element's preference, a
    // nested group's preferred size or a graphic's natural size, else its rect; elsewhere its rect.
    static Vector2 ChildSize(RectTransform* child, bool controlWidth = true, bool controlHeight = true);
    static void Place(RectTransform* child, float x, float y, float w, float h);

  protected:
    std::vector<RectTransform*> LayoutChildren() const;
};

}  // namespace engine
