/*
 * Converts an island's layout between JSON text and IslandInfo. Parse checks each field through
 * Reader, stops at the first bad one and reports its name; Write produces the same keys, so its
 * output can be read back by Parse. The object lists may be absent, while the other top-level
 * fields are required.
 */
#include "mScript/Level/IslandInfo.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/util/Json.h"

namespace {

using nlohmann::json;

// Each reader gives false with the field's name when the value is missing or of another kind.
struct Reader {
    std::string* error;
    // Always returns false, so a caller can record the reason and leave in one statement. The
    // error pointer may be null.
    bool Fail(const std::string& what) {
        if (error) *error = what;
        return false;
    }

    // Returns a bare false, as do Vec2, Vec3 and Object; the caller, which knows the key, names
    // the field.
    bool Number(const json& v, float& out) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        // The limit is inclusive: 1e7 is accepted and 2e7 refused, so the narrowing to float
        // cannot overflow.
        if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
        out = static_cast<float>(d);
        return true;
    }
    bool Vec2(const json& v, engine::Vector2& out) {
        if (!v.is_array() || v.size() != 2) return false;
        // Filled locally, so a bad second number does not leave half a vector in out.
        engine::Vector2 r;
        if (!Number(v[0], r.x) || !Number(v[1], r.y)) return false;
        out = r;
        return true;
    }
    // Two numbers are taken as x, y with z 0.
    bool Vec3(const json& v, engine::Vector3& out) {
        if (!v.is_array() || (v.size() != 3 && v.size() != 2)) return false;
        engine::Vector3 r;
        if (!Number(v[0], r.x) || !Number(v[1], r.y)) return false;
        if (v.size() == 3 && !Number(v[2], r.z)) return false;
        out = r;
        return true;
    }
    bool Vec3List(const json& j, const char* key, std::vector<engine::Vector3>& out) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_array()) return Fail(key);
        // On a bad element out keeps the ones read before it, so callers must discard it when this
        // fails.
        out.clear();
        out.reserve(it->size());
        for (const json& e : *it) {
            engine::Vector3 v;
            if (!Vec3(e, v)) return Fail(key);
            out.push_back(v);
        }
        return true;
    }
    bool Object(const json& e, IslandInfo::ObjectInfo& out) {
        if (!e.is_object()) return false;
        IslandInfo::ObjectInfo o;
        const auto index = e.find("index");
        if (index == e.end() || !index->is_number_integer()) return false;
        // The value is read wide and tested before it is narrowed: 2000000 becomes -1, while -5
        // passes unchanged.
        const auto value = index->get<long long>();
        // An index no scene can hold; kept out of int range trouble.
        o.index = value < -1000000 || value > 1000000 ? -1 : static_cast<int>(value);
        // An absent field keeps the default of ObjectInfo, but one that is present with the wrong
        // kind rejects the whole object. The contains test must come first, because operator[] on
        // a const json needs an existing key.
        if (e.contains("localScale") && !Vec3(e["localScale"], o.localScale)) return false;
        if (e.contains("localPosition") && !Vec3(e["localPosition"], o.localPosition)) return false;
        if (e.contains("isFont")) {
            if (!e["isFont"].is_boolean()) return false;
            o.isFont = e["isFont"].get<bool>();
        }
        out = o;
        return true;
    }
    bool Objects(const json& j, const char* key, std::vector<IslandInfo::ObjectInfo>& out) {
        const auto it = j.find(key);
        // A missing key means an empty list and is no error; a key that holds something other than
        // an array is one.
        if (it == j.end()) {
            out.clear();
            return true;
        }
        if (!it->is_array()) return Fail(key);
        out.clear();
        out.reserve(it->size());
        for (const json& e : *it) {
            IslandInfo::ObjectInfo o;
            if (!Object(e, o)) return Fail(key);
            out.push_back(o);
        }
        return true;
    }
};

json V(const engine::Vector2& v) {
    return json::array({engine::Json::FromFloat(v.x), engine::Json::FromFloat(v.y)});
}
json V(const engine::Vector3& v) {
    return json::array(
        {engine::Json::FromFloat(v.x), engine::Json::FromFloat(v.y), engine::Json::FromFloat(v.z)});
}
json O(const IslandInfo::ObjectInfo& o) {
    return {{"index", o.index},
            {"localScale", V(o.localScale)},
            {"localPosition", V(o.localPosition)},
            {"isFont", o.isFont}};
}

}  // namespace

bool IslandInfo::Parse(std::string_view text, IslandInfo& out, std::string* error) {
    json j;
    if (!engine::Json::TryParse(text, j, error)) return false;
    Reader r{error};
    if (!j.is_object()) return r.Fail("not an object");
    // Everything is read into a local value and moved to out at the end, so a failed parse leaves
    // the caller's data untouched.
    IslandInfo info;
    // The contains test comes before operator[], which would add a null entry for a missing key.
    if (!j.contains("bg") || !j["bg"].is_string()) return r.Fail("bg");
    info.bg = j["bg"].get<std::string>();
    if (!j.contains("bgSize") || !r.Vec2(j["bgSize"], info.bgSize)) return r.Fail("bgSize");
    if (!j.contains("bgPos") || !r.Vec2(j["bgPos"], info.bgPos)) return r.Fail("bgPos");
    if (!j.contains("bgScale") || !r.Vec3(j["bgScale"], info.bgScale)) return r.Fail("bgScale");
    if (!j.contains("btnsScale") || !r.Vec3(j["btnsScale"], info.btnsScale)) return r.Fail("btnsScale");
    // Vec3List has already recorded the key, so a plain false is enough here.
    if (!r.Vec3List(j, "btnsPos", info.btnsPos)) return false;
    if (!j.contains("LigntDotScale") || !r.Vec3(j["LigntDotScale"], info.LigntDotScale))
        return r.Fail("LigntDotScale");
    if (!r.Vec3List(j, "LigntDotPos", info.LigntDotPos)) return false;
    const auto show = j.find("LigntDotShowIndex");
    if (show == j.end() || !show->is_array()) return r.Fail("LigntDotShowIndex");
    for (const json& e : *show) {
        if (!e.is_number_integer()) return r.Fail("LigntDotShowIndex");
        const auto v = e.get<long long>();
        // Out-of-range values are pulled to the nearest limit and not refused: -3 gives 0 and
        // 5000000 gives 1000000.
        info.LigntDotShowIndex.push_back(v < 0 ? 0 : (v > 1000000 ? 1000000 : static_cast<int>(v)));
    }
    if (!r.Objects(j, "objects", info.objects)) return false;
    if (!r.Objects(j, "boatInfos", info.boatInfos)) return false;
    out = std::move(info);
    return true;
}

// The limits applied by Parse are not checked here, so a caller that fills in values itself has to
// keep to them.
std::string IslandInfo::Write(const IslandInfo& info) {
    json j;
    j["bg"] = info.bg;
    j["bgSize"] = V(info.bgSize);
    j["bgPos"] = V(info.bgPos);
    j["bgScale"] = V(info.bgScale);
    j["btnsScale"] = V(info.btnsScale);
    // Set explicitly so that an empty list is written as [], because Parse refuses a missing
    // btnsPos.
    j["btnsPos"] = json::array();
    for (const auto& p : info.btnsPos)
        j["btnsPos"].push_back(V(p));
    j["LigntDotScale"] = V(info.LigntDotScale);
    j["LigntDotPos"] = json::array();
    for (const auto& p : info.LigntDotPos)
        j["LigntDotPos"].push_back(V(p));
    // The json library turns the vector into an array by itself, also when it is empty.
    j["LigntDotShowIndex"] = info.LigntDotShowIndex;
    j["objects"] = json::array();
    for (const auto& o : info.objects)
        j["objects"].push_back(O(o));
    j["boatInfos"] = json::array();
    for (const auto& o : info.boatInfos)
        j["boatInfos"].push_back(O(o));
    return engine::Json::Dump(j);
}
