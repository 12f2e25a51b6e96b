/*
 * Decides for each bundle whether the shipped or the downloaded copy is used, and fetches what is
 * missing or outdated, one task at a time. Awake prepares the save folder, FirstFrame fills the
 * queue and asks the server for a new description, and Step then drives everything once per frame.
 * Stopped tasks sit at the front of taskList and startIndex points just past them, at the task
 * that may run; code that stops, moves or removes tasks must restore this. A priority task holds
 * the queue back until it is done.
 */
#include "mScript/DownloadManage/DownloadManage.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "engine/util/Paths.h"
#include "mScript/PlayerData/PlayerStatusData.h"
#include "mScript/Progression/PersistentData.h"
#include "platform/PlatformSettings.h"

DownloadManage* DownloadManage::Instance = nullptr;

namespace {

// Below this many finished levels, CheakAndStartDownLoads asks for the always-queued bundles
// alone.
constexpr int kEarlyLevelGate = 30;
const char* const kDescPath = "/cgi-bin/vantrel_island/require_desc_file.py?apk_version=";

engine::StaticReset::Registrar s_reset{[] { DownloadManage::ResetStatics(); }};

bool IsAlwaysQueued(const std::string& name) {
    return name == "bg2bundle" || name == "bg8bundle";
}

}  // namespace

DownloadManage::DownloadManage() = default;

DownloadManage::~DownloadManage() {
    if (Instance == this) Instance = nullptr;
}

void DownloadManage::Awake() {
    if (Instance == nullptr) Instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Turns the relative folder name into a full path, so it must come before the first use of
    // DownloadPath.
    savePath = engine::Files::Combine(engine::Paths::persistentDataPath(), savePath);
    engine::Files::CreateDirectory(savePath);
    // Cleared before DropBrokenDownloads, which may already queue tasks.
    taskList.clear();
    startIndex = 0;
    DropBrokenDownloads();
}

void DownloadManage::DropBrokenDownloads() {
    const bool alone = engine::Files::ClaimFolder(engine::Paths::persistentDataPath());
    for (const Res& res : downloadRes) {
        const std::string path = DownloadPath(res.name);
        // Temporary files are removed only when this run holds the folder, since another running
        // copy could still be writing them.
        if (alone) engine::Files::RemoveStaleTemps(path);  // left by a run killed while writing one
        std::string why;
        if (!engine::Files::FileExists(path) || engine::AssetBundle::Check(path, &why)) continue;
        engine::Log::Warning("Downloaded bundle " + res.name + " does not open (" + why +
                             "); it is fetched again");
        engine::Files::Delete(path);
        // The version goes with the file, or the record would claim a bundle that is no longer
        // there.
        ClearResVersion(res.name);
        // Queues a download only if no shipped copy exists. With one, CheakRes falls back to it,
        // and a newer version comes through PollCheckUpdate.
        CheakRes(res.name, false, 0);
    }
}

void DownloadManage::Start() {
    StartRoutine(FirstFrameRoutine());
}

engine::Routine DownloadManage::FirstFrameRoutine() {
    co_await engine::Wait::Frame();
    FirstFrame();
}

void DownloadManage::Update() {
    Step(engine::Time::deltaTime());
}

// The update request is polled even during a pause, but downloads wait for FirstFrame and for
// stopTimer to run out. A priority task, even a failed one, ends the step before the queue is
// reached.
void DownloadManage::Step(float frameTime) {
    PollCheckUpdate();
    if (!_firstFrameDone) return;
    if (stopTimer > 0.0f) {
        stopTimer -= frameTime;
        return;
    }
    if (priorityTask) {
        runing = platform::PlatformSettings::NetworkReachable();
        const auto state = priorityTask->Run();
        if (state == DownloadTask::State::Error) {
            // The failed task is kept, so IsPriorityTaskErro goes on reporting it and
            // StartPriorityTask can restart it. It may also be in taskList, hence the reordering.
            priorityTask->Stop();
            NormaliseStopped();
        } else if (state == DownloadTask::State::Succeed) {
            // Copied first, because the reset may destroy the task that owns the name.
            const std::string name = priorityTask->name;
            priorityTask.reset();
            // The same bundle may also stand in the queue, either as this very task or as a
            // separate one, and must not be fetched again.
            RemoveTaskList(name);
        }
        return;
    }
    if (!HasRunnableTask()) return;
    // A shared copy keeps the task alive while it is taken out of the list below.
    TaskPtr task = taskList[startIndex];
    const bool reachable = platform::PlatformSettings::NetworkReachable();
    // Only a task that has not begun waits for the network; one already under way still runs, so
    // that it can notice its own failure.
    if (task->state == DownloadTask::State::Start && !reachable) {
        runing = false;
        return;
    }
    runing = true;
    const auto state = task->Run();
    if (state == DownloadTask::State::Error) {
        task->Reset();
        // Reset may leave the task stopped. If not, it goes to the back so the next one gets its
        // turn: with S stopped, the list S, A, B becomes S, B, A when A fails.
        if (task->state != DownloadTask::State::Stop) {
            taskList.erase(taskList.begin() + startIndex);
            taskList.push_back(task);
        }
        NormaliseStopped();
    } else if (state == DownloadTask::State::Succeed) {
        // startIndex stays as it is: the stopped tasks lie before it, and the next task slides
        // into the freed place.
        taskList.erase(taskList.begin() + startIndex);
    }
}

// CheckUpdate comes last and only sends the request; PollCheckUpdate handles the answer in a later
// step.
void DownloadManage::FirstFrame() {
    _firstFrameDone = true;
    ParseDescription();
    CheakAndStartDownLoads();
    CheckUpdate();
    if (HasRunnableTask() && FinishedLevelCount() >= kEarlyLevelGate)
        runing = platform::PlatformSettings::NetworkReachable();
}

// A stored description wins over the built-in one. If neither can be read, the result is empty, so
// version lookups give 0.
void DownloadManage::ParseDescription() {
    const std::string& stored = StoredDescription();
    if (!stored.empty()) {
        if (UpdateRes::TryParse(stored, updateRes)) return;
        engine::Log::Warning("Stored bundle description is unreadable; using the built-in one");
    }
    if (!UpdateRes::TryParse(updateJson, updateRes)) updateRes = {};
}

std::string DownloadManage::DownloadPath(const std::string& name) const {
    return engine::Files::Combine(savePath, name);
}

std::string DownloadManage::BuiltInPath(const std::string& name) const {
    return engine::Files::Combine(engine::Paths::streamingAssetsPath(), name);
}

// Every bundle ships; a download only ever brings a newer version than the one that shipped.
std::string DownloadManage::CheakRes(const std::string& name, bool priority, int index) {
    // Returns a path that can be used now, or an empty string while the bundle still has to be
    // fetched. Names not listed in downloadRes always resolve to the shipped path.
    if (!ContainsDownloadRes(name)) return BuiltInPath(name);
    const std::string path = DownloadPath(name);
    const int builtIn = BuiltInVersion(name);
    // A downloaded copy older than the shipped one is passed over: version 12 loses to a shipped
    // 15. With no shipped copy builtIn is -1, so even a download recorded as 0 is accepted.
    if (engine::Files::FileExists(path) && GetResVersion(name) >= builtIn) return path;
    if (builtIn >= 0) return BuiltInPath(name);
    // Reached only without a usable copy, so asking with priority never starts a download for a
    // bundle that shipped.
    if (priority) {
        priorityIndex = index;
        StartPriorityTask(name, path);
        return "";
    }
    const auto found =
        std::find_if(taskList.begin(), taskList.end(), [&](const TaskPtr& t) { return t->name == name; });
    if (found == taskList.end()) {
        taskList.push_back(std::make_shared<DownloadTask>(*this, GetRes(name), path, false));
        return "";
    }
    // Just behind the task that may run; never among the stopped ones, and a stopped task stays.
    const int i = static_cast<int>(found - taskList.begin());
    const int target = startIndex + 1;
    // With startIndex 1 the target is 2: a task at 4 moves to 2, while one at 1 or 2 stays, so the
    // running task is never displaced. Erasing behind the target leaves the target index valid.
    if ((*found)->state != DownloadTask::State::Stop && i > target) {
        TaskPtr task = *found;
        taskList.erase(found);
        taskList.insert(taskList.begin() + target, task);
    }
    return "";
}

void DownloadManage::CheakAndStartDownLoads() {
    const int finished = FinishedLevelCount();
    const int maxArea = MaxArea();
    for (const Res& res : downloadRes) {
        if (IsAlwaysQueued(res.name)) {
            CheakRes(res.name, false, 0);
            continue;
        }
        if (finished < kEarlyLevelGate) continue;
        if (res.type == ResType::WelfareTime) {
            CheakRes(res.name, false, 0);
            continue;
        }
        for (int area : res.forAreas) {
            // Looks two areas ahead: with maxArea 3, a bundle for area 5 is asked for and one for
            // area 6 is not. A bundle matching several areas is asked for several times, but
            // CheakRes adds no second task.
            if (area <= maxArea + 2) CheakRes(res.name, false, 0);
        }
    }
    Sort();
}

// Setting startIndex to the stopped count is right only if CompareTo puts stopped tasks first. The
// stable sort keeps equal tasks in the order they were queued.
void DownloadManage::Sort() {
    if (!HasRunnableTask()) return;
    std::stable_sort(taskList.begin(), taskList.end(),
                     [](const TaskPtr& a, const TaskPtr& b) { return a->CompareTo(*b) < 0; });
    startIndex = StoppedCount();
}

int DownloadManage::StoppedCount() const {
    return static_cast<int>(std::count_if(taskList.begin(), taskList.end(), [](const TaskPtr& t) {
        return t->state == DownloadTask::State::Stop;
    }));
}

// Restores the queue's order without mixing up either group: with S stopped, A, S, B becomes S, A,
// B and startIndex becomes 1. Call it after anything that may stop a task.
void DownloadManage::NormaliseStopped() {
    std::stable_partition(taskList.begin(), taskList.end(),
                          [](const TaskPtr& t) { return t->state == DownloadTask::State::Stop; });
    startIndex = StoppedCount();
}

void DownloadManage::CheckUpdate() {
    // One request at a time; PollCheckUpdate empties the pointer once the answer is in.
    if (_checkRequest) return;
    const std::string url =
        platform::PlatformSettings::ContentServerUrl() + kDescPath + std::to_string(versionCode());
    _checkRequest = WebRequest::Send(WebRequest::Method::Get, url);
}

void DownloadManage::PollCheckUpdate() {
    if (!_checkRequest || !_checkRequest->isDone()) return;
    std::unique_ptr<WebRequest> request = std::move(_checkRequest);
    if (request->error().empty() && !request->data().empty()) {
        const std::string body = request->text();
        // Only a readable description replaces the one in use.
        if (UpdateRes::TryParse(body, updateRes)) {
            SetStoredDescription(body);
        } else {
            engine::Log::Warning("Bundle description from the server is unreadable; keeping the one in use");
        }
    }
    // Also runs after a failed request, and then compares against the description already in use.
    for (const ResVersion& entry : updateRes.Reslist) {
        // The name comes from the description and becomes part of a file path, so it must be a
        // known bundle and a plain file name.
        if (!ContainsDownloadRes(entry.name) || !IsSafeBundleName(entry.name)) continue;
        const int v = GetUpdateVersion(entry.name);
        const std::string path = DownloadPath(entry.name);
        const bool downloaded = engine::Files::FileExists(path);
        // A file without a recorded version counts as 0, so any higher version on offer replaces
        // it.
        if (downloaded && !HasResVersion(entry.name)) SetResVersion(entry.name, 0);
        // Missing bundles are queued when asked for; the ones in use only for a newer version.
        if (!downloaded && BuiltInVersion(entry.name) < 0) continue;
        if (InstalledVersion(entry.name) < v)
            taskList.push_back(std::make_shared<DownloadTask>(*this, GetRes(entry.name), path, false));
    }
}

// Gives the version CheakRes would use: a download recorded as 12 beside a shipped 15 counts as
// 15. The result is -1 when there is neither copy.
int DownloadManage::InstalledVersion(const std::string& name) const {
    const int builtIn = BuiltInVersion(name);
    if (!engine::Files::FileExists(DownloadPath(name))) return builtIn;
    return std::max(GetResVersion(name), builtIn);
}

// Picks the highest version this app may use. With code 20 and files 12, 18 and 25 the result is
// 18; 0 means nothing fits.
int DownloadManage::BestVersion(const ::UpdateRes& description, const std::string& name, int code) {
    int best = 0;
    for (const ResVersion& entry : description.Reslist) {
        if (entry.name != name) continue;
        for (const ResUrl& file : entry.files) {
            if (file.version <= code && file.version > best) best = file.version;
        }
    }
    return best;
}

// -1 means no shipped file, while 0 means one that the description gives no fitting version for.
// It reads updateJson and not updateRes, which the server's answer can replace.
int DownloadManage::BuiltInVersion(const std::string& name) const {
    if (!engine::Files::FileExists(BuiltInPath(name))) return -1;
    if (!_builtInRead) {
        // Set before parsing, so an unreadable description is tried once and not on each call.
        _builtInRead = true;
        if (!UpdateRes::TryParse(updateJson, _builtIn)) _builtIn = {};
    }
    return BestVersion(_builtIn, name, versionCode());
}

int DownloadManage::GetUpdateVersion(const std::string& name) const {
    return BestVersion(updateRes, name, versionCode());
}

std::string DownloadManage::GetUpdateUrl(const std::string& name, int version) const {
    const int code = versionCode();
    for (const ResVersion& entry : updateRes.Reslist) {
        if (entry.name != name) continue;
        for (const ResUrl& file : entry.files) {
            // The version must match exactly and be allowed for this app; entries without a URL
            // are skipped.
            if (file.version != version || file.version > code || file.url.empty()) continue;
            if (file.url.find("://") != std::string::npos) return file.url;
            // Relative to the content server, when one is configured.
            std::string base = platform::PlatformSettings::ContentServerUrl();
            if (base.empty()) return "";
            // Slashes are trimmed on both sides so that exactly one joins the two parts. A path
            // made of slashes alone gives an empty result.
            while (!base.empty() && base.back() == '/')
                base.pop_back();
            const std::size_t start = file.url.find_first_not_of('/');
            return start == std::string::npos ? "" : base + "/" + file.url.substr(start);
        }
    }
    return "";
}

bool DownloadManage::ContainsDownloadRes(const std::string& name) const {
    return std::any_of(downloadRes.begin(), downloadRes.end(), [&](const Res& r) { return r.name == name; });
}

Res DownloadManage::GetRes(const std::string& name) const {
    for (const Res& r : downloadRes) {
        if (r.name == name) return r;
    }
    // An unknown name gives a default Res, so callers check ContainsDownloadRes first.
    return {};
}

// Makes the named bundle the one download that runs, stopping whatever was under way.
void DownloadManage::StartPriorityTask(const std::string& name, const std::string& path) {
    if (priorityTask) {
        if (priorityTask->name == name) {
            const auto s = priorityTask->state;
            // A request in progress is left to finish; in any other state the task is reset, which
            // is how a failed one is tried again.
            if (s != DownloadTask::State::HeadRequest && s != DownloadTask::State::BodyRequest) {
                priorityTask->priority = true;
                priorityTask->Reset();
                NormaliseStopped();
            }
            return;
        }
        priorityTask->Abort();
        // If the old task came from the queue it stays there and goes on later as an ordinary one.
        // Otherwise dropping the pointer gives it up.
        priorityTask->priority = false;
        priorityTask.reset();
        NormaliseStopped();
    }
    if (HasRunnableTask()) {
        TaskPtr head = taskList[startIndex];
        // Promoted in place, so the task stays in taskList as well and keeps its progress; Step
        // removes it there on success.
        if (head->name == name) {
            head->priority = true;
            priorityTask = head;
            return;
        }
        // The head may be in the middle of a download, and it must not run beside the priority
        // task.
        head->Abort();
        NormaliseStopped();
    }
    priorityTask = std::make_shared<DownloadTask>(*this, GetRes(name), path, true);
}

void DownloadManage::RemoveTaskList(const std::string& name) {
    const auto found =
        std::find_if(taskList.begin(), taskList.end(), [&](const TaskPtr& t) { return t->name == name; });
    if (found == taskList.end()) return;
    taskList.erase(found);
    startIndex = StoppedCount();
}

float DownloadManage::priorityTaskProgress() const {
    // No task reads as complete, so a progress display ends full.
    return priorityTask ? priorityTask->Progress() : 1.0f;
}

bool DownloadManage::IsPriorityTaskErro() const {
    if (!priorityTask) return false;
    // Step stops a priority task as soon as it fails, so Stop has to count as an error too.
    return priorityTask->state == DownloadTask::State::Error ||
           priorityTask->state == DownloadTask::State::Stop;
}

float DownloadManage::priorityTaskTime() const {
    return priorityTask ? priorityTask->time : 0.0f;
}

int DownloadManage::versionCode() const {
    return platform::PlatformSettings::VersionCode();
}

// Smaller keys mean nearer areas. With c at 3, a bundle for area 3 gets -2, one for 4 gets -1 and
// one for 5 gets 0; otherwise the lowest area is the key, and a bundle without areas comes last.
int DownloadManage::AreaKey(const Res& res, int c) {
    const auto has = [&](int a) {
        return std::find(res.forAreas.begin(), res.forAreas.end(), a) != res.forAreas.end();
    };
    if (has(c)) return -2;
    if (has(c + 1)) return -1;
    if (has(c + 2)) return 0;
    if (res.forAreas.empty()) return std::numeric_limits<int>::max();
    return *std::min_element(res.forAreas.begin(), res.forAreas.end());
}

// Allows letters, digits, underscore, hyphen and dot. With no separators and no bare dot names,
// the joined path stays inside its folder.
bool DownloadManage::IsSafeBundleName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Taken as unsigned char because isalnum is undefined for negative values.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-' || c == '.';
    });
}

int DownloadManage::FinishedLevelCount() const {
    // Without player data this is 0, which keeps the early level gate closed.
    return PlayerStatusData::Instance ? PlayerStatusData::Instance->CurrentFinishedLevelIndex : 0;
}

int DownloadManage::MaxArea() const {
    PersistentData* data = PersistentData::Instance();
    return data ? data->MaxArea() : 0;
}

int DownloadManage::CurrentAreaIndex() const {
    PersistentData* data = PersistentData::Instance();
    return data ? data->GetCurrentAreaIndex() : 0;
}

// Versions live in the player data. Without it, writes are dropped and reads give 0.
void DownloadManage::SetResVersion(const std::string& name, int version) {
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->ResVersion[name] = version;
}

void DownloadManage::ClearResVersion(const std::string& name) {
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->ResVersion.erase(name);
}

// A missing record and a recorded 0 look the same here; HasResVersion tells them apart.
int DownloadManage::GetResVersion(const std::string& name) const {
    if (!PlayerStatusData::Instance) return 0;
    const auto& versions = PlayerStatusData::Instance->ResVersion;
    const auto it = versions.find(name);
    return it == versions.end() ? 0 : it->second;
}

bool DownloadManage::HasResVersion(const std::string& name) const {
    return PlayerStatusData::Instance && PlayerStatusData::Instance->ResVersion.count(name) != 0;
}

const std::string& DownloadManage::StoredDescription() const {
    // Static, so the returned reference stays valid when there is no player data.
    static const std::string none;
    return PlayerStatusData::Instance ? PlayerStatusData::Instance->UpdateRes : none;
}

void DownloadManage::SetStoredDescription(const std::string& text) {
    if (PlayerStatusData::Instance) PlayerStatusData::Instance->UpdateRes = text;
}

void DownloadManage::ResetStatics() {
    Instance = nullptr;
}
