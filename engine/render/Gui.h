#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class DrawContext;

struct GuiStyle {
    int fontSize = 16;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
};

// Immediate-mode labels in window pixels (origin top-left, y down), drawn over everything at the
// end of the frame they were asked for (ask again every frame).
class Gui {
  public:
    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const std::string& text, const GuiStyle& style);
    // Adds the frame's labels to the draw list (the render step calls this).
    static void Flush(DrawContext& ctx);
    // The labels asked for differ from those last flushed (they are asked again every frame).
    static bool ChangedSinceFlush();
    static void Clear();
    static size_t pending();

  private:
    struct Pending {
        Rect rect;
        std::string text;
        GuiStyle style;
        bool operator==(const Pending& o) const;
    };
    static std::vector<Pending>& Labels();
    static std::vector<Pending>& Flushed();
};

}  // namespace engine
