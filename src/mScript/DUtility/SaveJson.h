#pragma once

#include <array>
#include <charconv>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/DateTime.h"
#include "engine/util/Json.h"

struct StarStruct;
struct LevelProgressionData;
struct AreaLocationInfo;
struct ProgressionData;
struct SalesData;
class TimeRecorder;
struct SingleItem;
struct ActiveDailyTaskData;
struct DataNeedToSave;

// The save files' JSON form: the records' field names, enums as numbers, date-times as local
// ticks, floats that round-trip. A Read leaves the target untouched when the value is missing or of
// the wrong type, so a field the file lacks keeps its live value. A number outside its field's
// range is brought to the nearest value inside it, and the field is noted (see TakeClampedFields).
namespace SaveJson {

using json = nlohmann::json;

// The fields whose saved numbers were out of range since the last call, once each, in the order
// they were met: the innermost key that held them.
std::vector<std::string> TakeClampedFields();
// Bookkeeping of ReadKey: what was noted before the field, and the field's name afterwards.
int BeginField();
void EndField(std::string_view key, int before);

inline json Write(int v) {
    return v;
}
inline json Write(bool v) {
    return v;
}
inline json Write(float v) {
    return engine::Json::FromFloat(v);
}
inline json Write(const std::string& v) {
    return v;
}
inline json Write(const engine::DateTime& v) {
    return v.Ticks();
}
template <typename E>
requires std::is_enum_v<E> json Write(E v) {
    return static_cast<int>(v);
}

bool Read(const json& j, int& out);
bool Read(const json& j, bool& out);
bool Read(const json& j, float& out);
bool Read(const json& j, std::string& out);
bool Read(const json& j, engine::DateTime& out);
template <typename E>
requires std::is_enum_v<E>
bool Read(const json& j, E& out) {
    int v = 0;
    if (!Read(j, v)) return false;
    out = static_cast<E>(v);
    return true;
}

json Write(const StarStruct& v);
json Write(const LevelProgressionData& v);
json Write(const AreaLocationInfo& v);
json Write(const ProgressionData& v);
// The same as Write(v).dump(), written straight to text: the record is large and saved often.
void AppendText(std::string& out, const ProgressionData& v);
json Write(const SalesData& v);
json Write(const TimeRecorder& v);
json Write(const SingleItem& v);
json Write(const ActiveDailyTaskData& v);
json Write(const DataNeedToSave& v);
bool Read(const json& j, StarStruct& out);
bool Read(const json& j, LevelProgressionData& out);
bool Read(const json& j, AreaLocationInfo& out);
bool Read(const json& j, SalesData& out);
bool Read(const json& j, TimeRecorder& out);
bool Read(const json& j, SingleItem& out);
bool Read(const json& j, ActiveDailyTaskData& out);
bool Read(const json& j, DataNeedToSave& out);

inline json Write(const std::vector<bool>& v) {
    json a = json::array();
    for (bool b : v)
        a.push_back(b);
    return a;
}
template <typename T>
json Write(const std::vector<T>& v) {
    json a = json::array();
    for (const T& e : v)
        a.push_back(Write(e));
    return a;
}
template <typename T, std::size_t N>
json Write(const std::array<T, N>& v) {
    json a = json::array();
    for (const T& e : v)
        a.push_back(Write(e));
    return a;
}

inline std::string KeyText(const std::string& k) {
    return k;
}
template <typename E>
requires std::is_enum_v<E> std::string KeyText(E k) {
    return std::to_string(static_cast<int>(k));
}
inline std::string KeyText(int k) {
    return std::to_string(k);
}

inline bool ParseKey(const std::string& text, std::string& out) {
    out = text;
    return true;
}
inline bool ParseKey(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
template <typename E>
requires std::is_enum_v<E>
bool ParseKey(const std::string& text, E& out) {
    int v = 0;
    if (!ParseKey(text, v)) return false;
    out = static_cast<E>(v);
    return true;
}

template <typename K, typename V>
json Write(const std::map<K, V>& m) {
    json o = json::object();
    for (const auto& [k, v] : m)
        o[KeyText(k)] = Write(v);
    return o;
}

// A list read from the file replaces the target whole (elements start from their defaults).
inline bool Read(const json& j, std::vector<bool>& out) {
    if (!j.is_array()) return false;
    std::vector<bool> result;
    for (const json& e : j) {
        bool b = false;
        Read(e, b);
        result.push_back(b);
    }
    out = std::move(result);
    return true;
}
template <typename T>
bool Read(const json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> result;
    result.reserve(j.size());
    for (const json& e : j) {
        T value{};
        Read(e, value);
        result.push_back(std::move(value));
    }
    out = std::move(result);
    return true;
}
template <typename T, std::size_t N>
bool Read(const json& j, std::array<T, N>& out) {
    if (!j.is_array()) return false;
    for (std::size_t i = 0; i < N && i < j.size(); ++i)
        Read(j[i], out[i]);
    return true;
}
// A map read from the file replaces the target whole.
template <typename K, typename V>
bool Read(const json& j, std::map<K, V>& out) {
    if (!j.is_object()) return false;
    std::map<K, V> result;
    for (auto it = j.begin(); it != j.end(); ++it) {
        K key{};
        V value{};
        if (!ParseKey(it.key(), key) || !Read(it.value(), value)) continue;
        result[key] = std::move(value);
    }
    out = std::move(result);
    return true;
}

// Reads j[key] into out when j holds it.
template <typename T>
bool ReadKey(const json& j, std::string_view key, T& out) {
    if (!j.is_object()) return false;
    auto it = j.find(key);
    if (it == j.end()) return false;
    const int before = BeginField();
    const bool read = Read(*it, out);
    EndField(key, before);
    return read;
}

}  // namespace SaveJson
