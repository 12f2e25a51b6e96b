#pragma once

// The ground plan of one island map, shared by the layout generator (which places things on it)
// and the art generator (which paints it). Map units, origin at the map's centre, y up.
//
// Written by islandgen as shapes/island<N>.json:
//   {"area", "world", "seed", "frame": [w, h], "texture": [w, h], "core": [x0, y0, x1, y1],
//    "margin", "noiseAmp", "path": [[x, y], ...], "buttons": [[x, y], ...],
//    "lobes" / "coves" / "islets": [[x, y, r], ...], "boats": [[x, y], ...],
//    "props": [[x, y, kind, scale], ...]}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace islandshape {

struct Pt {
    float x = 0, y = 0;
};
struct Circle {
    float x = 0, y = 0, r = 0;
};
// Static things painted into the background.
enum PropKind { Bush = 0, Rock = 1, Tuft = 2, Shell = 3, SeaRock = 4, Stump = 5 };
struct Prop {
    float x = 0, y = 0;
    int kind = 0;
    float scale = 1;
};

struct Shape {
    int area = 0;
    int world = 0;
    std::uint32_t seed = 0;
    float frameW = 3840, frameH = 2160;
    int texW = 1920, texH = 1080;
    float core[4] = {0, 0, 0, 0};
    float margin = 230;
    float noiseAmp = 80;
    std::vector<Pt> path;
    std::vector<Pt> buttons;
    std::vector<Circle> lobes, coves, islets;
    std::vector<Pt> boats;
    std::vector<Prop> props;
};

inline float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

// Smooth value noise in -1..1 with features about `cell` units apart.
inline float Noise(float x, float y, float cell, std::uint32_t seed) {
    const float fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
    const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

inline float Coast(float x, float y, std::uint32_t seed) {
    return 0.65f * Noise(x, y, 520, seed) + 0.35f * Noise(x, y, 170, seed ^ 0x9E3779B9u);
}

inline float SegmentDistance(Pt p, Pt a, Pt b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float wx = p.x - a.x, wy = p.y - a.y;
    const float len2 = vx * vx + vy * vy;
    float t = len2 > 0 ? (wx * vx + wy * vy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = wx - vx * t, dy = wy - vy * t;
    return std::sqrt(dx * dx + dy * dy);
}

inline float PathDistance(const std::vector<Pt>& path, Pt p) {
    float best = 1e9f;
    for (std::size_t i = 1; i < path.size(); ++i)
        best = std::min(best, SegmentDistance(p, path[i - 1], path[i]));
    if (path.size() == 1) best = std::hypot(p.x - path[0].x, p.y - path[0].y);
    return best;
}

inline float RectDistance(const float r[4], Pt p) {
    const float cx = (r[0] + r[2]) * 0.5f, cy = (r[1] + r[3]) * 0.5f;
    const float hx = (r[2] - r[0]) * 0.5f, hy = (r[3] - r[1]) * 0.5f;
    const float qx = std::fabs(p.x - cx) - hx, qy = std::fabs(p.y - cy) - hy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

// Signed distance to the coast (negative on land) given the distance to the path, which the
// caller may have computed faster. Coves and the water around boats are carved last.
// The island before its coves and boat water are carved.
inline float Body(const Shape& s, Pt p, float pathDistance) {
    // The block's corners are rounded off by this much.
    constexpr float round = 260;
    const float inner[4] = {s.core[0] + round, s.core[1] + round, s.core[2] - round, s.core[3] - round};
    const float shrunk[4] = {std::min(inner[0], (s.core[0] + s.core[2]) * 0.5f),
                             std::min(inner[1], (s.core[1] + s.core[3]) * 0.5f),
                             std::max(inner[2], (s.core[0] + s.core[2]) * 0.5f),
                             std::max(inner[3], (s.core[1] + s.core[3]) * 0.5f)};
    // The block is warped so its sides wander.
    const Pt w{p.x + 190 * Noise(p.x, p.y, 900, s.seed + 101),
               p.y + 150 * Noise(p.x, p.y, 900, s.seed + 202)};
    float f = std::min(RectDistance(shrunk, w) - round - s.margin, pathDistance - s.margin);
    for (const Circle& c : s.lobes)
        f = std::min(f, std::hypot(p.x - c.x, p.y - c.y) - c.r);
    return f + s.noiseAmp * Coast(p.x, p.y, s.seed);
}

inline float Land(const Shape& s, Pt p, float pathDistance, bool boatWater = true) {
    float f = Body(s, p, pathDistance);
    for (const Circle& c : s.coves)
        f = std::max(f, c.r - std::hypot(p.x - c.x, p.y - c.y));
    if (boatWater)
        for (const Pt& b : s.boats)
            f = std::max(f, 170.0f - std::hypot(p.x - b.x, p.y - b.y));
    for (const Circle& c : s.islets) {
        const float d = std::hypot(p.x - c.x, p.y - c.y) - c.r;
        if (d < 60)
            f = std::min(f, d + 18.0f * Coast(p.x * 3, p.y * 3, s.seed + 7));
        else
            f = std::min(f, d);
    }
    return f;
}

inline float Land(const Shape& s, Pt p, bool boatWater = true) {
    return Land(s, p, PathDistance(s.path, p), boatWater);
}

inline nlohmann::json ToJson(const Shape& s) {
    using nlohmann::json;
    auto pts = [](const std::vector<Pt>& v) {
        json a = json::array();
        for (const Pt& p : v)
            a.push_back({std::round(p.x * 10) / 10, std::round(p.y * 10) / 10});
        return a;
    };
    auto circles = [](const std::vector<Circle>& v) {
        json a = json::array();
        for (const Circle& c : v)
            a.push_back({std::round(c.x), std::round(c.y), std::round(c.r)});
        return a;
    };
    json props = json::array();
    for (const Prop& p : s.props)
        props.push_back({std::round(p.x), std::round(p.y), p.kind, std::round(p.scale * 100) / 100});
    return {{"area", s.area},
            {"world", s.world},
            {"seed", s.seed},
            {"frame", {s.frameW, s.frameH}},
            {"texture", {s.texW, s.texH}},
            {"core", {s.core[0], s.core[1], s.core[2], s.core[3]}},
            {"margin", s.margin},
            {"noiseAmp", s.noiseAmp},
            {"path", pts(s.path)},
            {"buttons", pts(s.buttons)},
            {"lobes", circles(s.lobes)},
            {"coves", circles(s.coves)},
            {"islets", circles(s.islets)},
            {"boats", pts(s.boats)},
            {"props", props}};
}

// The generator wrote the file, so a bad one is a build fault: false and nothing else.
inline bool FromJson(const nlohmann::json& j, Shape& s) {
    try {
        s.area = j.at("area").get<int>();
        s.world = j.at("world").get<int>();
        s.seed = j.at("seed").get<std::uint32_t>();
        s.frameW = j.at("frame")[0].get<float>();
        s.frameH = j.at("frame")[1].get<float>();
        s.texW = j.at("texture")[0].get<int>();
        s.texH = j.at("texture")[1].get<int>();
        for (int i = 0; i < 4; ++i)
            s.core[i] = j.at("core")[i].get<float>();
        s.margin = j.at("margin").get<float>();
        s.noiseAmp = j.at("noiseAmp").get<float>();
        auto pts = [](const nlohmann::json& a, std::vector<Pt>& out) {
            for (const auto& e : a)
                out.push_back({e[0].get<float>(), e[1].get<float>()});
        };
        auto circles = [](const nlohmann::json& a, std::vector<Circle>& out) {
            for (const auto& e : a)
                out.push_back({e[0].get<float>(), e[1].get<float>(), e[2].get<float>()});
        };
        pts(j.at("path"), s.path);
        pts(j.at("buttons"), s.buttons);
        circles(j.at("lobes"), s.lobes);
        circles(j.at("coves"), s.coves);
        circles(j.at("islets"), s.islets);
        pts(j.at("boats"), s.boats);
        for (const auto& e : j.at("props"))
            s.props.push_back({e[0].get<float>(), e[1].get<float>(), e[2].get<int>(), e[3].get<float>()});
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

}  // namespace islandshape
