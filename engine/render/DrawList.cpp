/*
 * Gathers a frame's geometry into shared vertex and index arrays, cut into commands that each have
 * one texture and one clip, then either replays them on a device or works out which screen areas
 * differ from an earlier list. Clear comes first, since it sets the height used to turn y-up input
 * into y-down window pixels, and SetClip applies to the geometry added after it. ChangedRegions
 * compares commands pairwise and feeds differences to Regions, which merges them into a few rects;
 * SnapUpright supplies the pixel edges for that comparison.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

void DrawList::Clear(int w, int h) {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _clips.clear();
    _hits.clear();
    _clip = -1;
    _w = w;
    _h = h;
    _quads = 0;
}

void DrawList::SetClip(const std::optional<Rect>& clip) {
    if (!clip) {
        _clip = -1;
        return;
    }
    // Edges round outwards so that partly covered pixels stay inside, and y is flipped: with _h
    // 600, a clip from y 100.5 to 200.5 gives top 399, bottom 500 and so height 101.
    PixelRect r;
    r.x = static_cast<int>(std::floor(clip->xMin()));
    r.w = static_cast<int>(std::ceil(clip->xMax())) - r.x;
    int top = static_cast<int>(std::floor(_h - clip->yMax()));
    r.h = static_cast<int>(std::ceil(_h - clip->yMin())) - top;
    r.y = top;
    if (r.w < 0) r.w = 0;
    if (r.h < 0) r.h = 0;
    // Only the current clip is compared. Reusing its index lets Batch extend the last command;
    // going back to an earlier clip adds a new entry.
    if (_clip >= 0) {
        const PixelRect& c = _clips[_clip];
        if (c.x == r.x && c.y == r.y && c.w == r.w && c.h == r.h) return;
    }
    _clips.push_back(r);
    _clip = static_cast<int>(_clips.size()) - 1;
}

// Returns the command the next vertices belong to, opening one if the texture or clip changed or
// the last is full: with 59996 vertices, 4 more open a new one. Trying just the last command keeps
// the drawing order. The counts are left alone, so the caller must append its vertices and indices
// and then raise them. The reference holds until _commands next grows.
DrawCommand& DrawList::Batch(TextureId texture, int vertices) {
    if (!_commands.empty()) {
        DrawCommand& last = _commands.back();
        // Keep batches small enough that SDL's index type never overflows.
        if (last.texture == texture && last.clip == _clip && last.vertexCount + vertices < 60000) return last;
    }
    DrawCommand c;
    c.texture = texture;
    c.clip = _clip;
    c.firstVertex = static_cast<int>(_vertices.size());
    c.firstIndex = static_cast<int>(_indices.size());
    _commands.push_back(c);
    return _commands.back();
}

void DrawList::AddFan(TextureId texture, const Vector2* p, const Vector2* uv, int count, const Color& color) {
    if (count < 3 || color.a <= 0.0f) return;
    DrawCommand& c = Batch(texture, count);
    // Indices count from the command's first vertex, not from the start of _vertices, because
    // Submit passes a pointer to that vertex.
    int base = c.vertexCount;
    Vertex v;
    v.r = Byte(color.r);
    v.g = Byte(color.g);
    v.b = Byte(color.b);
    v.a = Byte(color.a);
    for (int i = 0; i < count; ++i) {
        v.x = p[i].x;
        v.y = static_cast<float>(_h) - p[i].y;
        v.u = uv ? uv[i].x : 0.0f;
        v.v = uv ? uv[i].y : 0.0f;
        _vertices.push_back(v);
    }
    // Each triangle shares corner 0, so a quad yields 0,1,2 and 0,2,3, the pattern IsQuad looks
    // for.
    for (int i = 1; i + 1 < count; ++i) {
        _indices.push_back(base);
        _indices.push_back(base + i);
        _indices.push_back(base + i + 1);
    }
    c.vertexCount += count;
    c.indexCount += (count - 2) * 3;
    ++_quads;
}

// uv may be null, colors may not. The caller's indices start at 0 for its own points and are
// shifted by base to follow what the batch already has. The whole call counts as one in _quads.
void DrawList::AddTriangles(TextureId texture, const Vector2* p, const Vector2* uv, const Color* colors,
                            int count, const int* indices, int indexCount) {
    if (count <= 0 || indexCount <= 0) return;
    DrawCommand& c = Batch(texture, count);
    int base = c.vertexCount;
    for (int i = 0; i < count; ++i) {
        Vertex v;
        v.x = p[i].x;
        v.y = static_cast<float>(_h) - p[i].y;
        v.u = uv ? uv[i].x : 0.0f;
        v.v = uv ? uv[i].y : 0.0f;
        v.r = Byte(colors[i].r);
        v.g = Byte(colors[i].g);
        v.b = Byte(colors[i].b);
        v.a = Byte(colors[i].a);
        _vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i)
        _indices.push_back(base + indices[i]);
    c.vertexCount += count;
    c.indexCount += indexCount;
    ++_quads;
}

void DrawList::Submit(RenderDevice& device) const {
    // -2 matches no stored clip, so the first command sets the device's clip even when it has none
    // (-1).
    int clip = -2;
    for (const DrawCommand& c : _commands) {
        if (c.clip != clip) {
            clip = c.clip;
            device.SetClip(clip >= 0 ? &_clips[clip] : nullptr);
        }
        if (clip >= 0 && (_clips[clip].w == 0 || _clips[clip].h == 0)) continue;
        device.DrawGeometry(c.texture, _vertices.data() + c.firstVertex, c.vertexCount,
                            _indices.data() + c.firstIndex, c.indexCount);
    }
    device.SetClip(nullptr);
}

namespace {

bool SameClip(const PixelRect* a, const PixelRect* b) {
    if (!a || !b) return a == b;
    return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

// Changed rects kept apart: a rect near another joins it (one pass over the overlap costs less
// than two), and beyond the limit the two that grow least when joined become one.
class Regions {
  public:
    Regions(int w, int h) : _w(w), _h(h) {}

    // Takes the bounding box of the vertices that indices name, so count must be at least 1. A
    // shape wholly outside its clip adds nothing.
    void Add(const Vertex* v, const int* indices, int count, const PixelRect* clip) {
        float ax = v[indices[0]].x, ay = v[indices[0]].y, bx = ax, by = ay;
        for (int i = 1; i < count; ++i) {
            const Vertex& p = v[indices[i]];
            ax = std::min(ax, p.x);
            ay = std::min(ay, p.y);
            bx = std::max(bx, p.x);
            by = std::max(by, p.y);
        }
        if (clip) {
            ax = std::max(ax, static_cast<float>(clip->x));
            ay = std::max(ay, static_cast<float>(clip->y));
            bx = std::min(bx, static_cast<float>(clip->x + clip->w));
            by = std::min(by, static_cast<float>(clip->y + clip->h));
            if (bx <= ax || by <= ay) return;
        }
        // Whole pixels, widened for filtering and edge snapping, inside the screen.
        Box r{std::max(0, static_cast<int>(std::floor(ax)) - 2),
              std::max(0, static_cast<int>(std::floor(ay)) - 2),
              std::min(_w, static_cast<int>(std::ceil(bx)) + 2),
              std::min(_h, static_cast<int>(std::ceil(by)) + 2)};
        if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
        // The rect grown last is the likeliest to hold the next (the other half of a quad).
        if (_count > 0 && _boxes[_count - 1].Holds(r)) return;
        Join(r);
        if (_count <= DrawList::kMaxRegions) return;
        // Boxes that Join leaves are apart, so joining two cannot give a negative growth and -1 is
        // free to mean no pair yet. Two 10x10 boxes with 20 pixels between them in x make 40x10, a
        // growth of 400 - 200 = 200.
        int a = 0, c = 1;
        long long best = -1;
        for (int i = 0; i < _count; ++i)
            for (int j = i + 1; j < _count; ++j) {
                long long grow = _boxes[i].Union(_boxes[j]).Area() - _boxes[i].Area() - _boxes[j].Area();
                if (best < 0 || grow < best) best = grow, a = i, c = j;
            }
        Box u = _boxes[a].Union(_boxes[c]);
        // c is above a, so it goes first: Remove moves the last box into the gap, and taking a out
        // first could move the box that c names.
        Remove(c);
        Remove(a);
        Join(u);
    }

    void Write(std::vector<PixelRect>& out) const {
        out.clear();
        for (int i = 0; i < _count; ++i)
            out.push_back(PixelRect{_boxes[i].x0, _boxes[i].y0, _boxes[i].x1 - _boxes[i].x0,
                                    _boxes[i].y1 - _boxes[i].y0});
    }

  private:
    struct Box {
        int x0, y0, x1, y1;
        long long Area() const { return static_cast<long long>(x1 - x0) * (y1 - y0); }
        bool Holds(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
        // True also for boxes with up to 8 pixels between them: one ending at x 10 is near one
        // starting at 18 but not 19, if they are also near in y.
        bool Near(const Box& o) const {
            constexpr int kGap = 8;
            return o.x0 <= x1 + kGap && x0 <= o.x1 + kGap && o.y0 <= y1 + kGap && y0 <= o.y1 + kGap;
        }
        Box Union(const Box& o) const {
            return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
        }
    };

    void Remove(int i) { _boxes[i] = _boxes[--_count]; }
    // Adds r, swallowing every rect near it (and what the grown rect then reaches).
    void Join(Box r) {
        for (int i = 0; i < _count;) {
            if (_boxes[i].Near(r)) {
                r = r.Union(_boxes[i]);
                Remove(i);
                // The grown r may now reach boxes already passed over, so the scan starts again.
                // It ends because each restart has removed a box.
                i = 0;
            } else {
                ++i;
            }
        }
        _boxes[_count++] = r;
    }

    // The spare slot holds the box that goes over the limit until Add merges a pair.
    Box _boxes[DrawList::kMaxRegions + 1];
    int _count = 0;
    int _w, _h;
};

// Indices of the two triangles of a quad, as AddFan makes them.
bool IsQuad(const int* q, int vertexCount) {
    // Reads six indices, so the caller checks that many remain. The last test keeps all four
    // corners inside the batch, since they are then read as a run from q[0].
    const int b = q[0];
    return q[1] == b + 1 && q[2] == b + 2 && q[3] == b && q[4] == b + 2 && q[5] == b + 3 &&
           b + 3 < vertexCount;
}

// Two quads the pixel renderers draw alike: upright, snapped to the same pixels, facing the same
// way, with the same texels and colour.
bool DrawAlike(const Vertex* a, const Vertex* b) {
    SnappedQuad sa, sb;
    if (!SnapUpright(a, sa) || !SnapUpright(b, sb)) return false;
    if (sa.x0 != sb.x0 || sa.x1 != sb.x1 || sa.y0 != sb.y0 || sa.y1 != sb.y1) return false;
    // SnapUpright sorts the edges, so a mirrored quad has the same ones; the direction of the
    // corners tells them apart.
    if ((a[2].x < a[1].x) != (b[2].x < b[1].x) || (a[0].y < a[1].y) != (b[0].y < b[1].y)) return false;
    for (int k = 0; k < 4; ++k)
        if (a[k].u != b[k].u || a[k].v != b[k].v || a[k].r != b[k].r || a[k].g != b[k].g ||
            a[k].b != b[k].b || a[k].a != b[k].a)
            return false;
    return true;
}

// Two turned quads with the same texels and colours whose corners are all less than a pixel
// apart: the one on screen stands for the other. A swaying tree is redrawn at whole-pixel steps,
// as a sliding picture is.
bool WithinAPixel(const Vertex* a, const Vertex* b) {
    SnappedQuad s;
    if (SnapUpright(a, s) || SnapUpright(b, s)) return false;
    for (int k = 0; k < 4; ++k) {
        if (a[k].u != b[k].u || a[k].v != b[k].v || a[k].r != b[k].r || a[k].g != b[k].g ||
            a[k].b != b[k].b || a[k].a != b[k].a)
            return false;
        const float dx = a[k].x - b[k].x, dy = a[k].y - b[k].y;
        // Squared distance: an offset of 0.6, 0.7 gives 0.85 and passes, 0.8, 0.7 gives 1.13 and
        // fails. The negated form also makes NaN fail.
        if (!(dx * dx + dy * dy < 1.0f)) return false;
    }
    return true;
}

}  // namespace

bool DrawList::ChangedRegions(const DrawList& before, std::vector<PixelRect>& regions) {
    // Commands are matched by position, so a different number of them gives up here, with regions
    // left untouched.
    if (_w != before._w || _h != before._h || _commands.size() != before._commands.size()) return false;
    Regions changed(_w, _h);
    for (size_t c = 0; c < _commands.size(); ++c) {
        const DrawCommand& a = before._commands[c];
        const DrawCommand& b = _commands[c];
        const PixelRect* clipA = a.clip >= 0 ? &before._clips[a.clip] : nullptr;
        const PixelRect* clipB = b.clip >= 0 ? &_clips[b.clip] : nullptr;
        const Vertex* va = before._vertices.data() + a.firstVertex;
        Vertex* vb = _vertices.data() + b.firstVertex;
        const int* ia = before._indices.data() + a.firstIndex;
        const int* ib = _indices.data() + b.firstIndex;
        // The counts are compared before memcmp so that it cannot read past the shorter index run.
        if (a.texture != b.texture || !SameClip(clipA, clipB) || a.vertexCount != b.vertexCount ||
            a.indexCount != b.indexCount ||
            std::memcmp(ia, ib, sizeof(int) * static_cast<size_t>(a.indexCount)) != 0) {
            // Another batch here: all of what it drew and draws now.
            if (a.indexCount > 0) changed.Add(va, ia, a.indexCount, clipA);
            if (b.indexCount > 0) changed.Add(vb, ib, b.indexCount, clipB);
            continue;
        }
        if (std::memcmp(va, vb, sizeof(Vertex) * static_cast<size_t>(a.vertexCount)) == 0) continue;
        for (int t = 0; t + 3 <= b.indexCount; t += 3) {
            const int* tri = ib + t;
            if (t + 6 <= b.indexCount && IsQuad(tri, b.vertexCount)) {
                const Vertex* qa = va + tri[0];
                Vertex* qb = vb + tri[0];
                if (std::memcmp(qa, qb, sizeof(Vertex) * 4) != 0 && !DrawAlike(qa, qb)) {
                    if (WithinAPixel(qa, qb)) {
                        // Kept where the screen shows it, so a slow sway cannot creep away from
                        // its picture a little each frame; this list is what the screen shows.
                        std::copy(qa, qa + 4, qb);
                    } else {
                        // Both places need redrawing: the old one to remove the picture, the new
                        // one to show it.
                        changed.Add(va, tri, 6, clipA);
                        changed.Add(vb, tri, 6, clipB);
                    }
                }
                t += 3;
                continue;
            }
            if (std::memcmp(&va[tri[0]], &vb[tri[0]], sizeof(Vertex)) == 0 &&
                std::memcmp(&va[tri[1]], &vb[tri[1]], sizeof(Vertex)) == 0 &&
                std::memcmp(&va[tri[2]], &vb[tri[2]], sizeof(Vertex)) == 0)
                continue;
            changed.Add(va, tri, 3, clipA);
            changed.Add(vb, tri, 3, clipB);
        }
    }
    changed.Write(regions);
    return true;
}

bool SnapUpright(const Vertex v[4], SnappedQuad& out) {
    // Within a hundredth of a pixel: a card turned back to 0 after 360 degrees is still upright.
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    auto sameUv = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
    for (int k = 1; k < 4; ++k)
        if (v[k].r != v[0].r || v[k].g != v[0].g || v[k].b != v[0].b || v[k].a != v[0].a) return false;
    if (!(same(v[0].x, v[1].x) && same(v[2].x, v[3].x) && same(v[1].y, v[2].y) && same(v[0].y, v[3].y) &&
          sameUv(v[0].u, v[1].u) && sameUv(v[2].u, v[3].u) && sameUv(v[1].v, v[2].v) &&
          sameUv(v[0].v, v[3].v)))
        return false;
    // Corners 0 and 2 are diagonal, so their min and max give left and right even when the quad is
    // mirrored. Edges at 10.4 and 20.6 snap to 10 and 21.
    out.x0 = std::round(std::min(v[0].x, v[2].x));
    out.x1 = std::round(std::max(v[0].x, v[2].x));
    out.y0 = std::round(std::min(v[0].y, v[1].y));
    out.y1 = std::round(std::max(v[0].y, v[1].y));
    return true;
}

bool PointInConvex(const Vector2* c, int n, Vector2 p) {
    // An edge-on quad (a card mid-flip) covers nothing.
    float area = 0;
    // Sums twice the signed area. Near zero the corners lie on a line, and without this test
    // points on that line would count as inside.
    for (int i = 0; i < n; ++i)
        area += c[i].x * c[(i + 1) % n].y - c[(i + 1) % n].x * c[i].y;
    if (std::fabs(area) < 1e-3f) return false;
    // p is inside when it lies on the same side of all the edges, whichever way they wind. A point
    // on an edge gives 0 there, which sets neither flag, so it counts as inside.
    bool pos = false, neg = false;
    for (int i = 0; i < n; ++i) {
        Vector2 a = c[i], b = c[(i + 1) % n];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0) pos = true;
        if (cross < 0) neg = true;
        if (pos && neg) return false;
    }
    return true;
}

}  // namespace engine
