/*
 * Merges a saved JSON entry into a record that already holds its defaults. Each part is read into
 * a copy or a fresh container and moved over only after its checks, so a faulty part cannot leave
 * the record half written. ReadTask reports a fault as text, with empty meaning good, and its
 * callers turn that into a warning and a fallback.
 */
#include "Task/DataNeedToSave.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/util/Log.h"
#include "mScript/DUtility/SaveJson.h"

using nlohmann::json;

namespace {

constexpr const char* kFile = "DailyTask.data: ";

void Warn(const std::string& text) {
    engine::Log::Warning(kFile + text);
}

// ThreeStars serves as the upper bound, so a kind numbered above it is refused until this check is
// changed.
bool KnownKind(DailyTaskEventType kind) {
    const int v = static_cast<int>(kind);
    return v >= 0 && v <= static_cast<int>(DailyTaskEventType::ThreeStars);
}

bool KnownSlot(GeneralDailyTaskType slot) {
    const int v = static_cast<int>(slot);
    return v >= 0 && v < kGeneralDailyTaskTypeCount;
}

// Reads one saved task; empty when the entry cannot stand for a task.
std::string ReadTask(const json& j, ActiveDailyTaskData& task) {
    if (!j.is_object()) return "not a task";
    // A missing list is accepted and leaves the rewards already in the task. The shape is checked
    // before SaveJson::Read gets to see it.
    if (auto rewards = j.find("Rewards"); rewards != j.end()) {
        if (!rewards->is_array()) return "its rewards are no list";
        for (const json& entry : *rewards)
            if (!entry.is_object()) return "its rewards are no list of entries";
    }
    // The checks below run on the filled task, so on a fault it has already been changed; callers
    // must pass a copy they can throw away.
    SaveJson::Read(j, task);
    if (!KnownKind(task.TaskEventType))
        return "unknown kind " + std::to_string(static_cast<int>(task.TaskEventType));
    if (!KnownSlot(task.GeneralTaskType))
        return "unknown slot " + std::to_string(static_cast<int>(task.GeneralTaskType));
    if (task.TargetToMeet < 0) return "target below 0";
    return {};
}

void ReadSlot(const json& entry, const char* key, GeneralDailyTaskType slot, ActiveDailyTaskData& record) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    ActiveDailyTaskData task = record;
    std::string fault = ReadTask(*it, task);
    // A task saved with slot 1 under "TypeATaskData" is refused, because other code finds the slot
    // through GeneralTaskType.
    if (fault.empty() && task.GeneralTaskType != slot) fault = "a record of another slot";
    if (!fault.empty()) {
        Warn(std::string(key) + ": " + fault + "; the slot starts afresh");
        return;
    }
    record = std::move(task);
}

void ReadList(const json& entry, const char* key, std::vector<ActiveDailyTaskData>& list) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!it->is_array()) {
        Warn(std::string(key) + ": not a list; the authored tasks are kept");
        return;
    }
    // The file decides the length. With 3 authored tasks, 2 saved entries give a list of 2, and
    // with 5 saved entries the last two start from a blank task. An empty array empties the list,
    // and a dropped entry moves the later ones forward.
    const std::vector<ActiveDailyTaskData> defaults = list;
    std::vector<ActiveDailyTaskData> result;
    for (std::size_t i = 0; i < it->size(); ++i) {
        // A field the file lacks keeps the authored task's value.
        ActiveDailyTaskData task = i < defaults.size() ? defaults[i] : ActiveDailyTaskData{};
        const std::string fault = ReadTask((*it)[i], task);
        if (fault.empty()) {
            result.push_back(std::move(task));
        } else if (i < defaults.size()) {
            Warn(std::string(key) + " " + std::to_string(i) + ": " + fault + "; the authored task is used");
            result.push_back(defaults[i]);
        } else {
            Warn(std::string(key) + " " + std::to_string(i) + ": " + fault + "; dropped");
        }
    }
    list = std::move(result);
}

void ReadTokens(const json& entry, std::map<DailyTaskEventType, int>& tokens) {
    auto it = entry.find("TokenDict");
    if (it == entry.end()) return;
    if (!it->is_object()) {
        Warn("TokenDict: not a table; the tokens are kept");
        return;
    }
    // The saved table replaces the old one whole: a kind it does not mention loses its default
    // token.
    std::map<DailyTaskEventType, int> result;
    for (auto token = it->begin(); token != it->end(); ++token) {
        DailyTaskEventType kind{};
        int count = 0;
        if (!SaveJson::ParseKey(token.key(), kind) || !KnownKind(kind) ||
            !SaveJson::Read(token.value(), count)) {
            Warn("TokenDict: the token of \"" + token.key() + "\" is dropped");
            continue;
        }
        result[kind] = count;
    }
    tokens = std::move(result);
}

}  // namespace

void ReadDailyTaskSave(const json& entry, DataNeedToSave& record) {
    // Anything but an object leaves all defaults in place, without a warning.
    if (!entry.is_object()) return;
    ReadTokens(entry, record.TokenDict);
    ReadSlot(entry, "TypeATaskData", GeneralDailyTaskType::EasyTask, record.TypeATaskData);
    ReadSlot(entry, "TypeBTaskData", GeneralDailyTaskType::HarderTask, record.TypeBTaskData);
    ReadSlot(entry, "TypeCTaskData", GeneralDailyTaskType::PayingTask, record.TypeCTaskData);
    ReadList(entry, "fisrtDayTasks", record.fisrtDayTasks);
    ReadList(entry, "secondDayTasks", record.secondDayTasks);
    ReadList(entry, "thirdDayTasks", record.thirdDayTasks);
}
