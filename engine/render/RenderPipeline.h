#pragma once

#include <string>

#include "engine/render/DrawList.h"

namespace engine {

class RenderNode;
class Transform;

// Builds one frame's draw list in the single order drawing and hit-testing share: overlay
// canvases last (by order in layer); everything else by sorting layer, order in layer, depth
// (far to near), then hierarchy. A nested canvas with override sorting is its own entry; a
// collider without a renderer sorts by its z.
class RenderPipeline {
  public:
    // Walks the scene into `list`: the picture's geometry, or with hitOnly only its hit shapes.
    static void Build(DrawList& list, bool hitOnly = false);
    // The render step: a frame is drawn only when something drawn changed since the last one
    // (see Redraw); otherwise the window keeps its picture.
    static void RenderStep();
    // Something drawn changed since the last drawn frame. Asks every node about its public
    // fields, so call it once a frame.
    static bool NeedsFrame();
    // Draws and presents a frame now: build, draw, labels, present.
    static void RenderFrame();
    // Frames drawn and presented since the engine started, and how many of them redrew only the
    // part that changed.
    static long long framesDrawn();
    static long long framesDrawnInPart();
    // Gives back textures and copies the picture on screen does not use and nothing drew for a
    // few seconds (the render step does this once a second).
    static void ReleaseUnused();
    // The output lost its picture (a window uncovered or resized): the next frame is drawn whole.
    static void RedrawWhole();
    // Draws the current scene again (not presented) and writes it to PNG.
    static bool Screenshot(const std::string& path);
    // A move of `t` shows nothing: the walk of a frame does not reach its object (inactive, or
    // under a transparent group while no group ignores its parents) and no camera moves with it.
    static bool Unseen(const Transform& t);
    // Hit shapes of the scene as it is now (rebuilt when something may have moved).
    static const DrawList& Hits();
    // The last frame's list (for tests and benchmarks).
    static const DrawList& lastFrame();
    static void Reset();
};

}  // namespace engine
