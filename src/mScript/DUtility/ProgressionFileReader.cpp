/*
 * Turns save text into patches without building a JSON tree. The parser reports keys, values and
 * containers to Sax, which keeps a stack of frames: each new container gets its role from the
 * parent's role and the last key, and each scalar is stored according to the frame on top. Parse
 * then judges the flags collected on the way and clears the result if the text is rejected.
 * ApplyTo later copies only the fields that were present onto a live level.
 */
#include "mScript/DUtility/ProgressionFileReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace {

// What a container means by its place in the file. Children of an Ignore frame are Ignore too, so
// an unknown subtree is walked to keep the stack depth right but stores nothing, even if it
// contains known key names.
enum class Role : std::uint8_t {
    Ignore,
    Root,
    Entry,
    Progression,
    AreaList,
    Area,
    Levels,
    Level,
    Star,
    RedStar,
    AreaDict,
    AtlantisLevels,
    AtlantisArticles,
};

// The keys the reader acts on; anything else is Other.
enum class Key : std::uint8_t {
    Other,
    PersistentData,
    playerProgresionData,
    areaList,
    MasterArea,
    CurrentAreaDict,
    atlantisLevelProgress,
    atlantisArticleProgress,
    levelProgressionDatas,
    Star,
    RedStar,
    CurrentWorldIndex,
    Locked,
    CurrentLevelIndex,
    TryingTimes,
    WinningTimes,
    TotalPlayTimes,
    LevelFinished,
    LevelOnTime,
    LevelComboFinished,
};

// Searched in both directions, by KeyOf for reading and by NameOf for reporting clamped fields.
// The strings must match the file's spelling exactly, case included.
const std::pair<std::string_view, Key> kKeys[] = {
    {"PersistentData", Key::PersistentData},
    {"playerProgresionData", Key::playerProgresionData},
    {"areaList", Key::areaList},
    {"MasterArea", Key::MasterArea},
    {"CurrentAreaDict", Key::CurrentAreaDict},
    {"atlantisLevelProgress", Key::atlantisLevelProgress},
    {"atlantisArticleProgress", Key::atlantisArticleProgress},
    {"levelProgressionDatas", Key::levelProgressionDatas},
    {"Star", Key::Star},
    {"RedStar", Key::RedStar},
    {"CurrentWorldIndex", Key::CurrentWorldIndex},
    {"Locked", Key::Locked},
    {"CurrentLevelIndex", Key::CurrentLevelIndex},
    {"TryingTimes", Key::TryingTimes},
    {"WinningTimes", Key::WinningTimes},
    {"TotalPlayTimes", Key::TotalPlayTimes},
    {"LevelFinished", Key::LevelFinished},
    {"LevelOnTime", Key::LevelOnTime},
    {"LevelComboFinished", Key::LevelComboFinished},
};

Key KeyOf(std::string_view k) {
    for (const auto& [name, key] : kKeys) {
        if (name == k) return key;
    }
    return Key::Other;
}

std::string_view NameOf(Key key) {
    for (const auto& [name, k] : kKeys) {
        if (k == key) return name;
    }
    return {};
}

struct Frame {
    Role role = Role::Ignore;
    bool isArray = false;
    std::size_t next = 0;  // arrays: index of the next element
    Key key = Key::Other;  // objects: the key of the next value
    bool dictKey = false;  // the key was a whole number (area dictionaries)
    int dictValue = 0;
    // Borrowed pointers into the reader's patches: area is set on Area and Levels frames, level on
    // Level frames and their star records.
    ProgressionFileReader::AreaPatch* area = nullptr;
    ProgressionFileReader::LevelPatch* level = nullptr;
};

class Sax : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit Sax(ProgressionFileReader& out) : _out(out) {}

    // A null carries no type, so it leaves an optional field unset, yet it still takes up its
    // position when it stands in an array.
    bool null() override { return Scalar(Value{}); }
    bool boolean(bool v) override { return Scalar(Value{.isBool = true, .b = v}); }
    bool number_integer(number_integer_t v) override { return Integer(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Integer(static_cast<double>(v)); }
    // A fraction is no count; a whole number written with an exponent is.
    bool number_float(number_float_t v, const string_t&) override {
        // 1e3 counts as 1000, while 2.5 is passed on as a value without a type and leaves a count
        // field unset. Integers too large for 64 bits also arrive here and end up clamped.
        return std::trunc(v) == v ? Integer(v) : Scalar(Value{});
    }
    bool string(string_t&) override { return Scalar(Value{}); }
    bool binary(binary_t&) override { return Scalar(Value{}); }
    bool key(string_t& k) override {
        Frame& f = _stack.back();
        if (f.role == Role::AreaDict) {
            const char* end = k.data() + k.size();
            // The whole key must be a number that fits an int: "12" gives 12, but "12a" stops
            // early and fails the end check, and an oversized key fails with an error code. Such
            // entries are skipped, not clamped. dictValue may keep the previous key's number then,
            // so dictKey has to be checked before using it.
            auto [p, ec] = std::from_chars(k.data(), end, f.dictValue);
            f.dictKey = ec == std::errc() && p == end;
        } else {
            f.key = KeyOf(k);
        }
        return true;
    }
    bool start_object(std::size_t) override { return Push(false); }
    bool end_object() override { return Pop(); }
    bool start_array(std::size_t) override { return Push(true); }
    bool end_array() override { return Pop(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        // Returning false stops the parser, and the stored message becomes the reason that Parse
        // reports.
        return false;
    }

    bool sawEntry = false;
    bool badProgression = false;
    std::string error;

  private:
    struct Value {
        bool isBool = false;
        bool b = false;
        bool isInt = false;
        int i = 0;
        bool clamped = false;
    };

    bool Integer(double v) {
        Value value{.isInt = true};
        // A double holds both 32-bit limits exactly, so the comparison is exact at the edges.
        // 3000000000 becomes 2147483647 with clamped set.
        value.clamped = v < INT32_MIN || v > INT32_MAX;
        // The range test has to come before the cast, because converting an out-of-range double to
        // int is undefined.
        value.i = value.clamped ? (v < 0 ? INT32_MIN : INT32_MAX) : static_cast<int>(v);
        return Scalar(value);
    }

    // The value for the field, which is noted when its number had to be brought into range.
    int Use(const Value& v, std::string_view field) {
        // Called only when a value is really stored, so an oversized number in an ignored field is
        // not reported. Each field name is listed once, however many levels were clamped.
        auto& fields = _out.clampedFields;
        if (v.clamped && std::find(fields.begin(), fields.end(), field) == fields.end())
            fields.emplace_back(field);
        return v.i;
    }

    // What a new container (or value) at the current position is.
    Frame Child() {
        Frame f;
        if (_stack.empty()) {
            f.role = Role::Root;
            return f;
        }
        Frame& parent = _stack.back();
        // Taking the index advances the array. Scalar does the same, so containers and plain
        // values in one array share a single count.
        const std::size_t index = parent.isArray ? parent.next++ : 0;
        const Key k = parent.key;
        switch (parent.role) {
            case Role::Root:
                if (k == Key::PersistentData) f.role = Role::Entry;
                break;
            case Role::Entry:
                if (k == Key::playerProgresionData) f.role = Role::Progression;
                break;
            case Role::Progression:
                if (k == Key::areaList) f.role = Role::AreaList;
                if (k == Key::MasterArea) {
                    f.role = Role::Area;
                    f.area = &_out.MasterArea;
                }
                if (k == Key::CurrentAreaDict) f.role = Role::AreaDict;
                if (k == Key::atlantisLevelProgress) f.role = Role::AtlantisLevels;
                if (k == Key::atlantisArticleProgress) f.role = Role::AtlantisArticles;
                break;
            case Role::AreaList:
                // Growing the vector may move earlier patches. No frame points at them any more,
                // since an element's container is popped before the next element begins; the same
                // holds for the levels below.
                _out.areaList.resize(index + 1);
                f.role = Role::Area;
                f.area = &_out.areaList[index];
                break;
            case Role::Area:
                if (k == Key::levelProgressionDatas) {
                    f.role = Role::Levels;
                    f.area = parent.area;
                }
                break;
            case Role::Levels:
                parent.area->levels.resize(index + 1);
                f.role = Role::Level;
                f.level = &parent.area->levels[index];
                break;
            case Role::Level:
                if (k == Key::Star) f.role = Role::Star;
                if (k == Key::RedStar) f.role = Role::RedStar;
                f.level = parent.level;
                break;
            default:
                break;
        }
        return f;
    }

    bool Push(bool isArray) {
        Frame f = Child();
        f.isArray = isArray;
        // These flags are set before a container of the wrong kind is turned into Ignore, because
        // afterwards its role is lost. An array in place of the progress record must reach
        // badProgression, and an array in place of the entry must leave sawEntry false.
        if (f.role == Role::Entry && !isArray) sawEntry = true;
        if (f.role == Role::Progression && isArray) badProgression = true;
        if (f.role == Role::Progression && !isArray) _out.hasProgression = true;
        // The master area shares its role with the listed areas, so only the address tells them
        // apart.
        if (f.role == Role::Area && f.area == &_out.MasterArea && !isArray) _out.hasMasterArea = true;
        // A container of the wrong kind is skipped whole.
        const bool wantsArray = f.role == Role::AreaList || f.role == Role::Levels ||
                                f.role == Role::AtlantisLevels || f.role == Role::AtlantisArticles;
        if (f.role != Role::Root && f.role != Role::Ignore && isArray != wantsArray) {
            f.role = Role::Ignore;
            f.area = nullptr;
        }
        _stack.push_back(std::move(f));
        return true;
    }

    bool Pop() {
        _stack.pop_back();
        return true;
    }

    bool Scalar(Value v) {
        // A document that is just one scalar has no frame. It parses, and Parse then rejects it
        // for having no entry.
        if (_stack.empty()) return true;
        Frame& parent = _stack.back();
        if (parent.isArray) {
            const std::size_t index = parent.next++;
            if (parent.role == Role::AtlantisLevels) {
                // A scalar that is not a whole number still adds a 0, so the scalars after it keep
                // their index: [5, null, 7] becomes 5, 0, 7.
                _out.atlantisLevelProgress.push_back(v.isInt ? Use(v, "atlantisLevelProgress") : 0);
            } else if (parent.role == Role::AtlantisArticles) {
                _out.atlantisArticleProgress.push_back(v.isBool && v.b);
            } else if (parent.role == Role::AreaList) {
                // A null or other scalar in place of an area adds an empty patch, which keeps
                // later areas at their own index.
                _out.areaList.resize(index + 1);
            } else if (parent.role == Role::Levels && parent.area != nullptr) {
                parent.area->levels.resize(index + 1);
            }
            return true;
        }
        const Key k = parent.key;
        switch (parent.role) {
            case Role::Entry:
                // A scalar here, null included, makes the file invalid, whereas a missing key is
                // accepted and just leaves hasProgression false.
                if (k == Key::playerProgresionData) badProgression = true;
                break;
            case Role::Progression:
                if (k == Key::CurrentWorldIndex && v.isInt) _out.CurrentWorldIndex = Use(v, NameOf(k));
                break;
            case Role::AreaDict:
                if (parent.dictKey && v.isInt)
                    _out.CurrentAreaDict[parent.dictValue] = Use(v, "CurrentAreaDict");
                break;
            case Role::Area:
                if (k == Key::Locked && v.isBool) parent.area->Locked = v.b;
                if (k == Key::CurrentLevelIndex && v.isInt)
                    parent.area->CurrentLevelIndex = Use(v, NameOf(k));
                break;
            case Role::Level:
                if (parent.level == nullptr) break;
                if (k == Key::Locked && v.isBool) parent.level->Locked = v.b;
                if (k == Key::TryingTimes && v.isInt) parent.level->TryingTimes = Use(v, NameOf(k));
                if (k == Key::WinningTimes && v.isInt) parent.level->WinningTimes = Use(v, NameOf(k));
                if (k == Key::TotalPlayTimes && v.isInt) parent.level->TotalPlayTimes = Use(v, NameOf(k));
                break;
            case Role::Star:
            case Role::RedStar: {
                if (parent.level == nullptr || !v.isBool) break;
                // Both star records use the same three slots, in the order that ApplyTo reads them
                // back.
                std::optional<bool>* flags =
                    parent.role == Role::Star ? parent.level->Star : parent.level->RedStar;
                if (k == Key::LevelFinished) flags[0] = v.b;
                if (k == Key::LevelOnTime) flags[1] = v.b;
                if (k == Key::LevelComboFinished) flags[2] = v.b;
                break;
            }
            default:
                break;
        }
        return true;
    }

    ProgressionFileReader& _out;
    std::vector<Frame> _stack;
};

}  // namespace

// An unset optional leaves the live value alone. A patch holding only WinningTimes = 3 changes
// that one count and keeps the level's stars and lock.
void ProgressionFileReader::LevelPatch::ApplyTo(LevelProgressionData& level) const {
    if (Locked) level.Locked = *Locked;
    if (Star[0]) level.Star.LevelFinished = *Star[0];
    if (Star[1]) level.Star.LevelOnTime = *Star[1];
    if (Star[2]) level.Star.LevelComboFinished = *Star[2];
    if (RedStar[0]) level.RedStar.LevelFinished = *RedStar[0];
    if (RedStar[1]) level.RedStar.LevelOnTime = *RedStar[1];
    if (RedStar[2]) level.RedStar.LevelComboFinished = *RedStar[2];
    if (TryingTimes) level.TryingTimes = *TryingTimes;
    if (WinningTimes) level.WinningTimes = *WinningTimes;
    if (TotalPlayTimes) level.TotalPlayTimes = *TotalPlayTimes;
}

// Starts from an empty reader, so nothing survives from an earlier call, and empties it again on
// each failure so that no half-read progress is left. On success error is not touched.
bool ProgressionFileReader::Parse(std::string_view text, std::string& error) {
    *this = ProgressionFileReader{};
    Sax sax(*this);
    const bool parsed = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &sax);
    if (!parsed) {
        error = sax.error.empty() ? "not JSON" : sax.error;
        *this = ProgressionFileReader{};
        return false;
    }
    if (!sax.sawEntry) {
        error = "no \"PersistentData\" entry";
        *this = ProgressionFileReader{};
        return false;
    }
    if (sax.badProgression) {
        error = "\"playerProgresionData\" is not a record";
        *this = ProgressionFileReader{};
        return false;
    }
    return true;
}
