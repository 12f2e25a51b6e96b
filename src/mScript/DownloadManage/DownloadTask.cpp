/*
 * Downloads one bundle as a state machine that advances a step with each Run call. StartTry asks
 * the manager for version and URL and sends HEAD, Run follows it with GET, RunBody watches the
 * transfer, and WriteFile checks and stores the result and reports the version to the manager.
 * Failures pass through Fail into Error and stay there until Reset allows another try or parks the
 * task in Stop. CompareTo gives the order in which tasks should run.
 */
#include "mScript/DownloadManage/DownloadTask.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/bundle/AssetBundle.h"
#include "engine/net/NetworkClock.h"
#include "engine/util/Files.h"
#include "engine/util/Log.h"
#include "mScript/DownloadManage/DownloadManage.h"

namespace {

constexpr float kHeadTimeout = 10.0f;
constexpr float kStallTimeout = 10.0f;
// Put into the manager's stopTimer after a network error.
constexpr float kNetworkPause = 0.5f;

// Content-Length as a 64-bit count; -1 when absent or not a number.
std::int64_t ParseLength(const std::string& text) {
    std::int64_t value = -1;
    const char* first = text.data();
    while (first != text.data() + text.size() && *first == ' ')
        ++first;
    // from_chars does not skip blanks itself, hence the loop above. "120" gives 120, while "-5",
    // an empty text or a number too big for 64 bits gives -1.
    const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || ptr == first || value < 0) return -1;
    return value;
}

}  // namespace

// The URL and version come from the description in force when a try starts (see StartTry).
DownloadTask::DownloadTask(DownloadManage& manage, Res r, std::string p, bool isPriority)
    : res(std::move(r)), path(std::move(p)), priority(isPriority), _manage(manage) {
    name = res.name;
}

DownloadTask::~DownloadTask() {
    DropRequest();
}

void DownloadTask::DropRequest() {
    if (webRequest) {
        if (!webRequest->isDone()) webRequest->Abort();
        webRequest.reset();
    }
}

// Does not count the try: repeat is raised in StartTry when there is no URL and in Run when the
// body is requested.
void DownloadTask::Fail(const std::string& reason) {
    DropRequest();
    error = reason;
    state = State::Error;
    engine::Log::Warning("Download of " + name + " from " + WebRequest::ForLog(url) + " failed: " + reason);
}

void DownloadTask::StartTry() {
    version = _manage.GetUpdateVersion(name);
    url = _manage.GetUpdateUrl(name, version);
    if (url.empty()) {
        // The server's description may still bring one.
        if (_manage.CheckUpdateRunning()) return;
        ++repeat;  // a try that could not start counts, so a bundle without a file is parked
        Fail(version == 0 ? "no file of it for app version " + std::to_string(_manage.versionCode())
                          : "no content server is configured for its file");
        return;
    }
    // One start time serves both requests, so time in RunBody includes the wait for HEAD.
    _tryStart = engine::NetworkClock::Now();
    time = 0.0f;
    webRequest = WebRequest::Send(WebRequest::Method::Head, url);
    state = State::HeadRequest;
}

// Error, Succeed and Stop do nothing here, so a finished or failed task can be stepped again
// without effect.
DownloadTask::State DownloadTask::Run() {
    switch (state) {
        case State::Start:
            StartTry();
            break;
        case State::HeadRequest:
            if (!webRequest->isDone()) {
                time = static_cast<float>(engine::NetworkClock::Now() - _tryStart);
                if (time > kHeadTimeout) Fail("timed out: no answer to the size request in 10 s");
                break;
            }
            if (!webRequest->error().empty()) {
                error = webRequest->error();
            } else {
                const std::int64_t length = ParseLength(webRequest->GetResponseHeader("Content-Length"));
                // Zero means the size is unknown; WriteFile then fills in the number of bytes
                // received.
                maxlen = length < 0 ? 0 : length;
            }
            // The size is only a hint: the body is fetched even when HEAD failed.
            webRequest = WebRequest::Send(WebRequest::Method::Get, url);
            state = State::BodyRequest;
            ++repeat;
            break;
        case State::BodyRequest:
            RunBody();
            break;
        case State::Error:
        case State::Succeed:
        case State::Stop:
            break;
    }
    return state;
}

void DownloadTask::RunBody() {
    time = static_cast<float>(engine::NetworkClock::Now() - _tryStart);
    if (!webRequest->isDone()) {
        // Progress is compared in whole percent, so 0.421 and 0.428 both count as 42 and do not
        // restart the stall timer.
        const int p = static_cast<int>(std::floor(webRequest->downloadProgress() * 100.0f));
        if (p != nowProgress) {
            nowProgress = p;
            changeTime = time;
        } else if (time - changeTime > kStallTimeout) {
            // changeTime starts at 0, the beginning of the try: if HEAD took 4 s, a body that
            // stays at 0 percent fails after about 6 s more.
            Fail("timed out: no progress for 10 s");
        }
        return;
    }
    bool networkError = webRequest->isNetworkError();
    std::string failure = webRequest->error();
    // A body shorter (or longer) than its own Content-Length is a broken transfer, never a file.
    const std::int64_t declared = ParseLength(webRequest->GetResponseHeader("Content-Length"));
    // A response without a usable Content-Length gives -1 and skips this comparison.
    if (failure.empty() && declared >= 0 &&
        declared != static_cast<std::int64_t>(webRequest->data().size())) {
        networkError = true;
        failure = "partial transfer";
    }
    if (networkError || !failure.empty()) {
        if (networkError) _manage.stopTimer = kNetworkPause;
        Fail(failure.empty() ? "network error" : failure);
        return;
    }
    WriteFile();
}

// Only a bundle that opens replaces the file on disk.
void DownloadTask::WriteFile() {
    const auto& bytes = webRequest->data();
    if (maxlen == 0) maxlen = static_cast<std::int64_t>(bytes.size());
    std::string refused;
    // The callback's answer decides whether the temporary file is accepted. Its reason is kept in
    // refused, so an empty refused after a failure means that the write itself went wrong.
    const bool written = engine::Files::WriteAllBytes(path, bytes, [&](const std::string& temp) {
        std::string why;
        if (engine::AssetBundle::Check(temp, &why)) return true;
        refused = why.empty() ? "unreadable" : why;
        return false;
    });
    if (!written) {
        Fail(refused.empty() ? "cannot write " + path : "not a bundle: " + refused);
        return;
    }
    // bytes refers to data inside the request, so the request is released only after the write.
    // The version is recorded last, so a refused file never changes it.
    webRequest.reset();
    _manage.SetResVersion(name, version);
    state = State::Succeed;
}

// Zero in every state but BodyRequest, also after success, so completion has to be read from
// state.
float DownloadTask::Progress() const {
    if (state != State::BodyRequest || !webRequest) return 0.0f;
    return webRequest->downloadProgress();
}

void DownloadTask::Reset() {
    DropRequest();
    // repeat is kept across resets: an ordinary task with 2 counted tries starts again, with 3 it
    // is parked. A priority task is never parked here.
    state = (repeat < MAXREPEAT || priority) ? State::Start : State::Stop;
    error.clear();
    maxlen = 0;
    time = 0.0f;
    nowProgress = 0;
    changeTime = 0.0f;
}

void DownloadTask::Abort() {
    // Only a running request is interrupted; waiting, failed and finished tasks keep their state.
    // The task also loses its priority, so the retry limit applies to it from now on.
    if (state != State::HeadRequest && state != State::BodyRequest) return;
    DropRequest();
    error.clear();
    priority = false;
    maxlen = 0;
    time = 0.0f;
    nowProgress = 0;
    changeTime = 0.0f;
    state = repeat < MAXREPEAT ? State::Start : State::Stop;
}

int DownloadTask::CompareTo(const DownloadTask& other) const {
    // Stopped tasks first, then started ones, then waiting ones.
    auto rank = [](State s) { return s == State::Stop ? 0 : (s == State::Start ? 2 : 1); };
    const int a = rank(state);
    const int b = rank(other.state);
    if (a != b) return a < b ? -1 : 1;
    // Below 30 finished levels only this one bundle is preferred; the other tasks of equal rank
    // tie.
    if (_manage.FinishedLevelCount() < 30) {
        const bool mine = name == "bg8bundle";
        const bool theirs = other.name == "bg8bundle";
        if (mine != theirs) return mine ? -1 : 1;
        return 0;
    }
    // Welfare bundles go behind all other kinds, whatever areas they serve.
    const bool myWelfare = res.type == ::ResType::WelfareTime;
    const bool theirWelfare = other.res.type == ::ResType::WelfareTime;
    if (myWelfare != theirWelfare) return myWelfare ? 1 : -1;
    const int current = _manage.CurrentAreaIndex();
    // With current area 5, a bundle for area 5 has key -2 and one for area 6 has -1, so both run
    // before one whose lowest area is 3.
    const int myKey = DownloadManage::AreaKey(res, current);
    const int theirKey = DownloadManage::AreaKey(other.res, current);
    if (myKey != theirKey) return myKey < theirKey ? -1 : 1;
    // For equal keys, island info goes first.
    const bool myIsland = res.type == ::ResType::IslandInfo;
    const bool theirIsland = other.res.type == ::ResType::IslandInfo;
    if (myIsland != theirIsland) return myIsland ? -1 : 1;
    return 0;
}
