#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Item {
    RenderNode* node;
    float alpha;
    std::optional<Rect> clip;
    bool blocks;
    bool interactable;
    int entry;
};

struct Entry {
    bool overlay = false;
    int layer = 0, order = 0;
    float depth = 0;
    int seq = 0;
    DrawContext::Projection projection;
    int itemCount = 0;
    int firstItem = 0;  // in the ordered list
};

struct VisitState {
    int canvasEntry = -1;
    float alpha = 1;
    std::optional<Rect> clip;
    bool blocks = true;
    bool interactable = true;
};

struct Builder {
    std::vector<Entry> entries;
    // Every entry's items in walk order, then regrouped by entry in drawing order: one list read
    // front to back instead of a small list per entry.
    std::vector<Item> items;
    std::vector<Item> ordered;
    int used = 0;
    int seq = 0;
    DrawContext::Projection mainProjection;
    bool haveMain = false;
    // A picture needs no hit shapes, and a hit list no invisible-but-blocking distinction: each
    // build makes only what it is for.
    bool hitOnly = false;

    int NewEntry() {
        if (used == static_cast<int>(entries.size())) entries.emplace_back();
        // (`items` is cleared with the build.)
        Entry& e = entries[used];
        // Slots are reused from frame to frame.
        e.itemCount = 0;
        e.overlay = false;
        e.layer = e.order = 0;
        e.depth = 0;
        e.projection = DrawContext::Projection{};
        e.seq = seq++;
        return used++;
    }

    void Add(int entry, const Item& item) {
        items.push_back(item);
        ++entries[entry].itemCount;
    }

    static DrawContext::Projection CameraProjection(const Camera* cam) {
        DrawContext::Projection p;
        p.viaCamera = true;
        p.camera = cam->transform()->position();
        p.pixelsPerUnit = 1.0f / cam->unitsPerPixel();
        p.halfWidth = cam->pixelWidth() * 0.5f;
        p.halfHeight = cam->pixelHeight() * 0.5f;
        return p;
    }

    static std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
        if (!a) return b;
        float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
        float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
        return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }

    // The state comes by reference: the children of one object share its copy.
    void Visit(Transform* t, const VisitState& from) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) return;
        VisitState st = from;
        const std::vector<RenderNode*>& nodes = go->renderNodes();
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        bool hasRenderer = false;
        for (RenderNode* n : nodes) {
            switch (n->nodeKind()) {
                case RenderNode::Kind::Canvas:
                    if (n->enabled() && !canvas) canvas = static_cast<Canvas*>(n);
                    break;
                case RenderNode::Kind::CanvasGroup:
                    if (n->enabled() && !group) group = static_cast<CanvasGroup*>(n);
                    break;
                case RenderNode::Kind::Mask:
                    if (n->enabled() && !mask) mask = static_cast<RectMask2D*>(n);
                    break;
                case RenderNode::Kind::Renderer:
                    if (n->enabled()) hasRenderer = true;
                    break;
                default:
                    break;
            }
        }
        if (canvas) {
            if (st.canvasEntry < 0) {
                canvas->FitToScreen();
                if (auto* rt = t->asRect()) rt->Sync();
                int e = NewEntry();
                Entry& entry = entries[e];
                RenderMode mode = canvas->renderMode();
                Camera* cam = canvas->worldCamera();
                entry.overlay =
                    mode == RenderMode::ScreenSpaceOverlay || (mode == RenderMode::ScreenSpaceCamera && !cam);
                entry.layer = canvas->sortingLayerValue();
                entry.order = canvas->sortingOrder();
                entry.depth = mode == RenderMode::ScreenSpaceCamera ? canvas->planeDistance.get() : 0.0f;
                if (entry.overlay) {
                    entry.projection = DrawContext::Projection{};
                } else if (cam) {
                    entry.projection = CameraProjection(cam);
                } else if (haveMain) {
                    entry.projection = mainProjection;
                    entry.depth = t->position().z - mainProjection.camera.z;
                } else {
                    return;  // a world canvas with no camera to see it
                }
                st.canvasEntry = e;
            } else if (canvas->overrideSorting()) {
                int parent = st.canvasEntry;
                int e = NewEntry();
                Entry& entry = entries[e];
                const Entry& p = entries[parent];
                entry.overlay = p.overlay;
                entry.projection = p.projection;
                entry.depth = p.depth;
                entry.layer = canvas->sortingLayerValue();
                entry.order = canvas->sortingOrder();
                st.canvasEntry = e;
            }
        }
        if (auto* rt = t->asRect()) {
            if (st.canvasEntry >= 0) rt->Sync();
        }
        if (group) {
            if (group->ignoreParentGroups()) {
                st.alpha = group->alpha();
                st.blocks = group->blocksRaycasts;
                st.interactable = group->interactable;
            } else {
                st.alpha *= group->alpha();
                st.blocks = st.blocks && group->blocksRaycasts;
                st.interactable = st.interactable && group->interactable;
            }
            // Nothing under a transparent group shows, unless some group below ignores it.
            if (!hitOnly && st.alpha <= 0 && !CanvasGroup::anyIgnoringParents()) return;
        }
        // World renderers are entries of their own; colliders share their renderer's entry.
        int worldEntry = -1;
        for (RenderNode* n : nodes) {
            if (!n->enabled()) continue;
            if (n->nodeKind() == RenderNode::Kind::Renderer && haveMain) {
                auto* r = static_cast<Renderer*>(n);
                int e = NewEntry();
                Entry& entry = entries[e];
                entry.layer = r->sortingLayerValue();
                entry.order = r->sortingOrder();
                entry.depth = t->position().z - mainProjection.camera.z;
                entry.projection = mainProjection;
                Add(e, {n, st.alpha, st.clip, st.blocks, st.interactable, e});
                if (worldEntry < 0) worldEntry = e;
            } else if (n->nodeKind() == RenderNode::Kind::Graphic && st.canvasEntry >= 0) {
                // Fully transparent graphics draw nothing; in a hit list they may still block.
                if (hitOnly || st.alpha > 0)
                    Add(st.canvasEntry, {n, st.alpha, st.clip, st.blocks, st.interactable, st.canvasEntry});
            }
        }
        for (RenderNode* n : nodes) {
            if (!hitOnly) break;  // colliders are hit shapes only
            if (!n->enabled() || n->nodeKind() != RenderNode::Kind::Collider || !haveMain) continue;
            int e = worldEntry;
            if (e < 0 || !hasRenderer) {
                e = NewEntry();
                Entry& entry = entries[e];
                entry.layer = SortingLayer::GetLayerValueFromName("Default");
                entry.order = 0;
                entry.depth = t->position().z - mainProjection.camera.z;
                entry.projection = mainProjection;
                worldEntry = e;
            }
            Add(e, {n, st.alpha, st.clip, st.blocks, st.interactable, e});
        }
        if (mask && st.canvasEntry >= 0) {
            if (auto* rt = t->asRect()) {
                Vector3 wc[4];
                rt->GetWorldCorners(wc);
                const DrawContext::Projection& p = entries[st.canvasEntry].projection;
                Vector2 a = p.ToScreen(wc[0]), b = a;
                for (int i = 1; i < 4; ++i) {
                    Vector2 s = p.ToScreen(wc[i]);
                    a = Vector2::Min(a, s);
                    b = Vector2::Max(b, s);
                }
                st.clip = Intersect(st.clip, Rect::MinMaxRect(a.x, a.y, b.x, b.y));
            }
        }
        // Nothing runs game code during the walk, so the child list cannot change under it.
        const std::vector<Transform*>& children = t->children();
        for (size_t i = 0; i < children.size(); ++i)
            Visit(children[i], st);
    }
};

Builder& TheBuilder() {
    static Builder b;
    return b;
}

// The lists of the last two drawn frames: the one on screen, and the one being built.
DrawList& FrameList(int index) {
    static DrawList lists[2];
    return lists[index];
}
int g_shown = 0;

DrawList& ScreenshotList() {
    static DrawList list;
    return list;
}

DrawList& HitList() {
    static DrawList list;
    return list;
}

// What the window shows: the change count, output size and renderer it was drawn with.
struct DrawnFrame {
    bool any = false;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    int generation = 0;
    // The output shows exactly the shown list's picture, so a frame may redraw just what changed.
    bool onScreen = false;
    uint8_t background[3] = {0, 0, 0};
};
DrawnFrame g_drawn;
long long g_framesDrawn = 0;
long long g_framesInPart = 0;
double g_lastRelease = 0;
// The scene last seen, when it came, and whether what the one before left has gone.
struct SceneSeen {
    int handle = 0;
    double since = 0;
    bool released = true;
};
SceneSeen g_scene;

struct RootKey {
    int scene;
    int index;  // in the world's root list
    Transform* root;
};

}  // namespace

void RenderPipeline::Build(DrawList& list, bool hitOnly) {
    RenderDevice& device = RenderDevice::Current();
    int w = 0, h = 0;
    device.OutputSize(w, h);
    list.Clear(w, h);
    Builder& b = TheBuilder();
    b.used = 0;
    b.hitOnly = hitOnly;
    b.seq = 0;
    b.items.clear();
    Camera* main = Camera::main();
    b.haveMain = main != nullptr;
    if (main) b.mainProjection = Builder::CameraProjection(main);

    // Active roots in scene and hierarchy order (the world's root list is the sibling order). A
    // tree with nothing to draw costs its walk and adds nothing. The list keeps its storage from
    // frame to frame: a frame allocates nothing once the scene has been drawn.
    static std::vector<RootKey> roots;
    roots.clear();
    for (Transform* root : World::Get().roots()) {
        GameObject* go = root->gameObject();
        if (go->activeInHierarchy())
            roots.push_back({go->sceneHandle(), static_cast<int>(roots.size()), root});
    }
    // Not std::stable_sort: it takes a buffer from the heap at every build.
    std::sort(roots.begin(), roots.end(), [](const RootKey& a, const RootKey& b) {
        return a.scene != b.scene ? a.scene < b.scene : a.index < b.index;
    });
    for (const RootKey& r : roots)
        b.Visit(r.root, VisitState{});

    // Sorted as small keys side by side rather than through the entries.
    struct Key {
        bool overlay;
        int layer, order;
        float depth;
        int seq;
    };
    static std::vector<Key> order;
    order.resize(b.used);
    for (int i = 0; i < b.used; ++i) {
        const Entry& e = b.entries[i];
        // seq is the entry's index: entries are made in walk order.
        order[i] = Key{e.overlay, e.overlay ? 0 : e.layer, e.order, e.overlay ? 0.0f : e.depth, e.seq};
    }
    std::sort(order.begin(), order.end(), [](const Key& a, const Key& c) {
        if (a.overlay != c.overlay) return !a.overlay;
        if (a.layer != c.layer) return a.layer < c.layer;
        if (a.order != c.order) return a.order < c.order;
        if (a.depth != c.depth) return a.depth > c.depth;
        return a.seq < c.seq;
    });

    // Each entry's items, in walk order, at the entry's place in the drawing order.
    int at = 0;
    for (const Key& key : order) {
        Entry& e = b.entries[key.seq];
        e.firstItem = at;
        at += e.itemCount;
        e.itemCount = 0;  // counts again while placing
    }
    b.ordered.resize(b.items.size());
    for (const Item& item : b.items) {
        Entry& e = b.entries[item.entry];
        b.ordered[e.firstItem + e.itemCount++] = item;
    }

    DrawContext ctx(list);
    ctx.hitOnly = hitOnly;
    int current = -1;
    for (const Item& item : b.ordered) {
        if (item.entry != current) {
            current = item.entry;
            ctx.projection = b.entries[current].projection;
        }
        ctx.alpha = item.alpha;
        ctx.clip = item.clip;
        ctx.blocksRaycasts = item.blocks;
        ctx.interactable = item.interactable;
        switch (item.node->nodeKind()) {
            case RenderNode::Kind::Renderer:
                if (!hitOnly) static_cast<Renderer*>(item.node)->Draw(ctx);
                break;
            case RenderNode::Kind::Graphic: {
                auto* g = static_cast<Graphic*>(item.node);
                if (!hitOnly) {
                    g->Draw(ctx);
                    break;
                }
                if (g->raycastTarget) {
                    if (RectTransform* rt = g->rectTransform())
                        ctx.Hit(g, g->gameObject(), rt->localToWorldMatrix(), rt->rect(), false);
                }
                break;
            }
            case RenderNode::Kind::Collider: {
                auto* c = static_cast<BoxCollider2D*>(item.node);
                ctx.Hit(c, c->gameObject(), c->transform()->localToWorldMatrix(), c->localRect(), true);
                break;
            }
            default:
                break;
        }
    }
    if (!hitOnly) Gui::Flush(ctx);
}

bool RenderPipeline::Unseen(const Transform& t) {
    bool hidden = !t.gameObject()->activeInHierarchy();
    // As the walk decides: each object's first enabled group.
    for (const Transform* p = &t; p && !hidden && !CanvasGroup::anyIgnoringParents(); p = p->parent())
        for (RenderNode* n : p->gameObject()->renderNodes())
            if (n->nodeKind() == RenderNode::Kind::CanvasGroup && n->enabled()) {
                hidden = static_cast<CanvasGroup*>(n)->alpha() <= 0;
                break;
            }
    return hidden && !Camera::AnyUnder(t);
}

bool RenderPipeline::NeedsFrame() {
    RenderDevice& device = RenderDevice::Current();
    int w = 0, h = 0;
    device.OutputSize(w, h);
    return !g_drawn.any || g_drawn.version != Redraw::version() ||
           g_drawn.generation != RenderDevice::generation() || g_drawn.width != w || g_drawn.height != h ||
           Gui::ChangedSinceFlush();
}

void RenderPipeline::RenderStep() {
    if (g_scene.handle != 0 && SceneManager::activeSceneHandle() != g_scene.handle) {
        // The new scene's first frame loads its art and draws its texts: the old scene's go first,
        // so the two never stand in memory side by side at the change. What both draw (the
        // interface's first sheet, say) is small, and loads again once.
        Sprites::Release(g_framesDrawn + 1, std::numeric_limits<double>::infinity());
        TextCache::ReleaseAll();
        RenderDevice::Current().Release(true);
    }
    if (NeedsFrame()) RenderFrame();
    ReleaseUnused();
}

void RenderPipeline::ReleaseUnused() {
    // Once a second: what the picture on screen does not use and nothing drew for a few seconds
    // (a screen left behind) goes, even while nothing is drawn.
    constexpr double kKeep = 3.0;
    // A scene left behind goes at once: what the frame after the change did not draw is the old
    // scene's (it is gone by then), and would otherwise stand beside the new scene's art at its peak.
    const double now = Time::realtimeAsDouble();
    if (const int scene = SceneManager::activeSceneHandle(); scene != g_scene.handle) {
        const bool first = g_scene.handle == 0;
        g_scene = SceneSeen{scene, now, first};
    } else if (!g_scene.released && g_framesDrawn > 0) {
        g_scene.released = true;
        Sprites::Release(g_framesDrawn - 1, g_scene.since);
        TextCache::Release(g_scene.since);
    }
    if (now - g_lastRelease < 1.0) return;
    g_lastRelease = now;
    Sprites::Release(g_framesDrawn - 1, now - kKeep);
    TextCache::Release(now - kKeep);
    RenderDevice::Current().Release();
}

namespace {

void Background(uint8_t out[3]) {
    Color bg = Camera::main() ? Camera::main()->backgroundColor() : Color(0.08f, 0.1f, 0.14f, 1);
    auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    out[0] = byte(bg.r);
    out[1] = byte(bg.g);
    out[2] = byte(bg.b);
}

}  // namespace

void RenderPipeline::RenderFrame() {
    RenderDevice& device = RenderDevice::Current();
    device.Prepare();
    const DrawList& shown = FrameList(g_shown);
    DrawList& list = FrameList(g_shown ^ 1);
    Build(list, false);
    uint8_t bg[3];
    Background(bg);
    // Where the output still shows the last frame, only the parts that changed are drawn again.
    // (Beyond about half the screen, a whole frame costs no more.)
    static std::vector<PixelRect> regions;
    const long long screen = static_cast<long long>(list.screenWidth()) * list.screenHeight();
    bool partial = device.keepsPicture() && g_drawn.onScreen &&
                   g_drawn.generation == RenderDevice::generation() &&
                   std::equal(bg, bg + 3, g_drawn.background) && list.ChangedRegions(shown, regions);
    if (partial) {
        long long area = 0;
        for (const PixelRect& r : regions)
            area += static_cast<long long>(r.w) * r.h;
        partial = area * 10 < screen * 6;
    }
    // Counted after the walk: what it settled (canvas fits, anchored positions) is in this picture.
    g_drawn.any = true;
    g_drawn.version = Redraw::version();
    g_drawn.generation = RenderDevice::generation();
    device.OutputSize(g_drawn.width, g_drawn.height);
    std::copy(bg, bg + 3, g_drawn.background);
    g_shown ^= 1;
    if (partial && regions.empty()) return;  // the same picture
    const int parts = partial ? static_cast<int>(regions.size()) : 0;
    device.SetRegions(regions.data(), parts);
    device.BeginFrame(bg[0], bg[1], bg[2]);
    for (int i = 0; i < std::max(parts, 1); ++i) {
        if (parts > 0) device.SelectRegion(i);
        list.Submit(device);
    }
    device.EndFrame();
    g_drawn.onScreen = true;
    ++g_framesDrawn;
    if (partial) ++g_framesInPart;
    TextCache::EndFrame();
}

void RenderPipeline::RedrawWhole() {
    g_drawn.onScreen = false;
    Redraw::Request();
}

long long RenderPipeline::framesDrawn() {
    return g_framesDrawn;
}

long long RenderPipeline::framesDrawnInPart() {
    return g_framesInPart;
}

bool RenderPipeline::Screenshot(const std::string& path) {
    RenderDevice& device = RenderDevice::Current();
    device.Prepare();
    DrawList& list = ScreenshotList();
    Build(list, false);
    uint8_t bg[3];
    Background(bg);
    device.SetRegions(nullptr, 0);
    device.BeginFrame(bg[0], bg[1], bg[2]);
    list.Submit(device);
    // Drawn but not shown: the output no longer holds the picture on screen.
    g_drawn.onScreen = false;
    return device.SavePNG(path);
}

const DrawList& RenderPipeline::Hits() {
    // Rebuilt at every ask, so moves made in Update are seen by later queries.
    Build(HitList(), true);
    return HitList();
}

const DrawList& RenderPipeline::lastFrame() {
    return FrameList(g_shown);
}

void RenderPipeline::Reset() {
    FrameList(0).Clear(0, 0);
    FrameList(1).Clear(0, 0);
    ScreenshotList().Clear(0, 0);
    g_shown = 0;
    HitList().Clear(0, 0);
    TheBuilder().entries.clear();
    TheBuilder().items.clear();
    TheBuilder().ordered.clear();
    TheBuilder().used = 0;
    g_drawn = DrawnFrame{};
    g_framesDrawn = 0;
    g_framesInPart = 0;
    g_lastRelease = 0;
    g_scene = SceneSeen{};
}

}  // namespace engine
