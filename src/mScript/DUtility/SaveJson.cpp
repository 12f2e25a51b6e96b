/*
 * Turns the game's saved records into JSON and back, field by field. Macro field lists are
 * expanded once for writing and once for reading, so both directions share the same keys. A nested
 * read goes from ReadKey to a Read overload, while a per-thread counter tracks numbers that had to
 * be moved into range; the key that held them joins a list until TakeClampedFields empties it. The
 * progression record is different: it is only written here, through a json tree or straight to
 * text, and those two forms must stay in step.
 */
#include "mScript/DUtility/SaveJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "Task/DataNeedToSave.h"
#include "mScript/PlayerData/SingleItem.h"
#include "mScript/Progression/ProgressionData.h"
#include "mScript/Record/SalesData.h"
#include "mScript/Record/TimeRecorder.h"

namespace SaveJson {

namespace {

// Loads run on the game thread; a thread of its own would keep its own notes.
thread_local int t_clampedHere = 0;
thread_local std::vector<std::string> t_clampedFields;

template <typename T>
T Clamped(double v, T lo, T hi) {
    if (v < static_cast<double>(lo)) {
        ++t_clampedHere;
        return lo;
    }
    if (v > static_cast<double>(hi)) {
        ++t_clampedHere;
        return hi;
    }
    return static_cast<T>(v);
}

}  // namespace

std::vector<std::string> TakeClampedFields() {
    return std::exchange(t_clampedFields, {});
}

// The outer field's count is handed to the caller and the counter restarts at zero, so a nested
// field is judged on its own numbers.
int BeginField() {
    return std::exchange(t_clampedHere, 0);
}

// Nested calls unwind like a stack. A TotalPlayTimes of 3000000000 inside levelProgressionDatas
// raises the count to 1 and is noted under its own key; restoring the earlier 0 then keeps
// levelProgressionDatas off the list. Numbers that sit directly in an array count towards the
// array's key.
void EndField(std::string_view key, int before) {
    if (t_clampedHere > 0 &&
        std::find(t_clampedFields.begin(), t_clampedFields.end(), key) == t_clampedFields.end())
        t_clampedFields.emplace_back(key);
    t_clampedHere = before;  // named here, not again by the record around it
}

// Whole numbers only (a fraction is no count); beyond the 32-bit range the nearest end.
bool Read(const json& j, int& out) {
    // Unsigned comes first because is_number_integer is true for it as well: 2^63 read as a signed
    // 64-bit value would turn negative and end at INT32_MIN instead of INT32_MAX.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(INT32_MAX)) ++t_clampedHere;
        out = v > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        out = Clamped<int>(static_cast<double>(j.get<std::int64_t>()), INT32_MIN, INT32_MAX);
        return true;
    }
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    if (std::trunc(d) != d) return false;
    out = Clamped<int>(d, INT32_MIN, INT32_MAX);
    return true;
}

bool Read(const json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool Read(const json& j, float& out) {
    if (!j.is_number()) return false;
    constexpr float kMax = std::numeric_limits<float>::max();
    // Half a step past the largest float, where doubles stop rounding to a finite float (the
    // shortest text of the largest float itself lies a little above it).
    const double limit = static_cast<double>(kMax) + std::ldexp(1.0, 103);
    const double d = j.get<double>();
    // Equality belongs here too: a value exactly on the limit lies halfway and would round to
    // infinity. Values between kMax and the limit fall through and round down to kMax without
    // being noted.
    if (std::fabs(d) >= limit) {
        ++t_clampedHere;
        out = d < 0.0 ? -kMax : kMax;
        return true;
    }
    out = static_cast<float>(d);
    return true;
}

bool Read(const json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool Read(const json& j, engine::DateTime& out) {
    if (!j.is_number_integer()) return false;
    // The double serves the range check; the ticks stored below come from the exact integer, since
    // a double has just 53 bits for them.
    const double ticks = j.is_number_unsigned() ? static_cast<double>(j.get<std::uint64_t>())
                                                : static_cast<double>(j.get<std::int64_t>());
    if (ticks < engine::DateTime::MinTicks || ticks > engine::DateTime::MaxTicks) ++t_clampedHere;
    // Above INT64_MAX a signed read would wrap to a negative number, and a far-future date would
    // land at the early end.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        out = engine::DateTime::MaxValue;
        return true;
    }
    out = engine::DateTime(j.get<std::int64_t>());  // the constructor keeps ticks in range
    return true;
}

// Both macros rely on the local names around them: o and v when writing, j and out when reading.
// The member's spelling becomes the key in the file, so renaming a member leaves its value in
// older files unread.
#define SAVE_W(field) o[#field] = Write(v.field);
#define SAVE_R(field) ReadKey(j, #field, out.field);

// Stars, levels and areas are also spelled out by hand in AppendStar and AppendArea, so a field
// added to one of these lists must be added there too.
#define STAR_FIELDS(X) X(LevelFinished) X(LevelOnTime) X(LevelComboFinished)
#define LEVEL_FIELDS(X) X(Locked) X(Star) X(RedStar) X(TryingTimes) X(WinningTimes) X(TotalPlayTimes)
#define AREA_FIELDS(X) X(Locked) X(CurrentLevelIndex) X(levelProgressionDatas)
#define SALES_FIELDS(X) X(SalesType) X(SalesStartingTime) X(TokenCount)
#define ITEM_FIELDS(X) X(Count) X(ItemType) X(multipleCost)
#define TASK_FIELDS(X)                                                                                    \
    X(TaskEventType)                                                                                      \
    X(GeneralTaskType)                                                                                    \
    X(multiplier)                                                                                         \
    X(TargetToMeet) X(DisplayingNumber) X(CurrentNumber) X(ExtraData1) X(TargetTime) X(Rewards) X(Active) \
        X(NeedChange)
#define TASKSAVE_FIELDS(X) \
    X(TokenDict)           \
    X(TypeATaskData) X(TypeBTaskData) X(TypeCTaskData) X(fisrtDayTasks) X(secondDayTasks) X(thirdDayTasks)
// The ticker's subscribers and the task-manager link are not saved.
#define RECORDER_FIELDS(X)                                                                            \
    X(LastLogin)                                                                                      \
    X(LastDailyLogin)                                                                                 \
    X(LastGetGift)                                                                                    \
    X(LastInMapArea)                                                                                  \
    X(LastReceiveMercyGift)                                                                           \
    X(SalesDatas)                                                                                     \
    X(LotteryBoxToken)                                                                                \
    X(DailySignInToken)                                                                               \
    X(DailyWildCardToken)                                                                             \
    X(MercyGiftToken) X(UserSaverGiftToken) X(NotificationTimes) X(NoVideoGiftToken)                  \
        X(AddCardInSamePriceToken) X(WelfareTimeToken) X(DiscountLightningToken) X(DiscountWildToken) \
            X(AddCardVideoToken) X(whatsAppCoinToken) X(messengerCoinToken) X(emailCoinToken)         \
                X(textCoinToken) X(compBackRewardToken) X(currentCompBackRewardToken) X(freePropToken)
// Used for writing alone: this record has no Read here, and SaveManager parses its file with
// ProgressionFileReader.
#define PROGRESSION_FIELDS(X)  \
    X(areaList)                \
    X(MasterArea)              \
    X(areaNames)               \
    X(atlantisLevelProgress)   \
    X(atlantisArticleProgress) \
    X(CurrentAreaDict) X(CurrentWorldIndex) X(NewesetLevelIndex) X(worldNames) X(_nextOperation)

// The generated Read returns true for any object, even when keys are absent or of the wrong type;
// those members keep what they had.
#define RECORD_IO(Type, FIELDS)           \
    json Write(const Type& v) {           \
        json o = json::object();          \
        FIELDS(SAVE_W)                    \
        return o;                         \
    }                                     \
    bool Read(const json& j, Type& out) { \
        if (!j.is_object()) return false; \
        FIELDS(SAVE_R)                    \
        return true;                      \
    }

RECORD_IO(StarStruct, STAR_FIELDS)
RECORD_IO(LevelProgressionData, LEVEL_FIELDS)
RECORD_IO(AreaLocationInfo, AREA_FIELDS)
RECORD_IO(SalesData, SALES_FIELDS)
RECORD_IO(SingleItem, ITEM_FIELDS)
RECORD_IO(ActiveDailyTaskData, TASK_FIELDS)
RECORD_IO(DataNeedToSave, TASKSAVE_FIELDS)
RECORD_IO(TimeRecorder, RECORDER_FIELDS)

json Write(const ProgressionData& v) {
    json o = json::object();
    PROGRESSION_FIELDS(SAVE_W)
    return o;
}

namespace {

// The longest long long, -9223372036854775808, takes 20 characters, so 24 are enough and ec needs
// no check. to_chars adds no terminator, hence the append by range.
void AppendInt(std::string& out, long long v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
    out.append(buf, end);
}

void AppendBool(std::string& out, bool v) {
    out += v ? "true" : "false";
}

// "[a,b,...]" with each element written by append.
template <class Vec, class Fn>
void AppendArray(std::string& out, const Vec& items, Fn append) {
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        append(out, items[i]);
    }
    out += ']';
}

// Keys go out in byte order because nlohmann::json keeps object keys sorted; another order would
// differ from Write(v).dump().
void AppendStar(std::string& out, const StarStruct& s) {
    out += "{\"LevelComboFinished\":";
    AppendBool(out, s.LevelComboFinished);
    out += ",\"LevelFinished\":";
    AppendBool(out, s.LevelFinished);
    out += ",\"LevelOnTime\":";
    AppendBool(out, s.LevelOnTime);
    out += '}';
}

void AppendArea(std::string& out, const AreaLocationInfo& a) {
    out += "{\"CurrentLevelIndex\":";
    AppendInt(out, a.CurrentLevelIndex);
    out += ",\"Locked\":";
    AppendBool(out, a.Locked);
    out += ",\"levelProgressionDatas\":";
    AppendArray(out, a.levelProgressionDatas, [](std::string& o, const LevelProgressionData& l) {
        o += "{\"Locked\":";
        AppendBool(o, l.Locked);
        o += ",\"RedStar\":";
        AppendStar(o, l.RedStar);
        o += ",\"Star\":";
        AppendStar(o, l.Star);
        o += ",\"TotalPlayTimes\":";
        AppendInt(o, l.TotalPlayTimes);
        o += ",\"TryingTimes\":";
        AppendInt(o, l.TryingTimes);
        o += ",\"WinningTimes\":";
        AppendInt(o, l.WinningTimes);
        o += '}';
    });
    out += '}';
}

}  // namespace

// Appends without clearing, so the caller can put the record inside a larger object. In byte order
// '_' falls between the capitals and the small letters, which puts _nextOperation after
// NewesetLevelIndex and before areaList.
void AppendText(std::string& out, const ProgressionData& v) {
    out += "{\"CurrentAreaDict\":";
    // Strings need JSON escaping, which the Append helpers do not do, so the name lists go through
    // a json value, as does this map.
    out += engine::Json::Dump(Write(v.CurrentAreaDict));
    out += ",\"CurrentWorldIndex\":";
    AppendInt(out, v.CurrentWorldIndex);
    out += ",\"MasterArea\":";
    AppendArea(out, v.MasterArea);
    out += ",\"NewesetLevelIndex\":";
    AppendInt(out, v.NewesetLevelIndex);
    out += ",\"_nextOperation\":";
    AppendInt(out, static_cast<int>(v._nextOperation));
    out += ",\"areaList\":";
    AppendArray(out, v.areaList, AppendArea);
    out += ",\"areaNames\":";
    out += engine::Json::Dump(Write(v.areaNames));
    out += ",\"atlantisArticleProgress\":";
    AppendArray(out, v.atlantisArticleProgress, [](std::string& o, bool b) { AppendBool(o, b); });
    out += ",\"atlantisLevelProgress\":";
    AppendArray(out, v.atlantisLevelProgress, [](std::string& o, long long n) { AppendInt(o, n); });
    out += ",\"worldNames\":";
    out += engine::Json::Dump(Write(v.worldNames));
    out += '}';
}

}  // namespace SaveJson
