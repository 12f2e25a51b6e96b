#pragma once

#include <vector>

namespace engine {

class RenderNode;

// Hooks drawing and input into the engine's frame (input step, layout, render) and keeps the
// list of render nodes the drawing walk starts from. Registered on first use.
class RenderModule {
  public:
    static void Register();
    static void Add(RenderNode* node);
    static void Remove(RenderNode* node);
    static const std::vector<RenderNode*>& nodes();
};

}  // namespace engine
