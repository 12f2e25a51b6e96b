#include "mScript/DownloadManage/DownloadTask.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/util/Files.h"
#include "mScript/DownloadManage/DownloadManage.h"

namespace {

constexpr float kHeadTimeout = 10.0f;
constexpr float kStallTimeout = 10.0f;
constexpr float kNetworkPause = 0.5f;

// Content-Length as a 64-bit count; -1 when absent or not a number.
std::int64_t ParseLength(const std::string& text) {
    std::int64_t value = -1;
    const char* first = text.data();
    while (first != text.data() + text.size() && *first == ' ')
        ++first;
    const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
    if (ec != std::errc() || ptr == first || value < 0) return -1;
    return value;
}

}  // namespace

DownloadTask::DownloadTask(DownloadManage& manage, Res r, std::string p, bool isPriority)
    : res(std::move(r)), path(std::move(p)), priority(isPriority), _manage(manage) {
    name = res.name;
    version = _manage.GetUpdateVersion(name);
    url = _manage.GetUpdateUrl(name, version);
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

DownloadTask::State DownloadTask::Run(float frameTime) {
    switch (state) {
        case State::Start:
            webRequest = WebRequest::Send(WebRequest::Method::Head, url);
            state = State::HeadRequest;
            break;
        case State::HeadRequest:
            if (!webRequest->isDone()) {
                time += frameTime;
                if (time > kHeadTimeout) {
                    DropRequest();
                    state = State::Error;
                }
                break;
            }
            if (!webRequest->error().empty()) {
                error = webRequest->error();
            } else {
                const std::int64_t length = ParseLength(webRequest->GetResponseHeader("Content-Length"));
                maxlen = length < 0 ? 0 : length;
            }
            // The size is only a hint: the body is fetched even when HEAD failed.
            webRequest = WebRequest::Send(WebRequest::Method::Get, url);
            state = State::BodyRequest;
            ++repeat;
            break;
        case State::BodyRequest:
            RunBody(frameTime);
            break;
        case State::Error:
        case State::Succeed:
        case State::Stop:
            break;
    }
    return state;
}

void DownloadTask::RunBody(float frameTime) {
    time += frameTime;
    if (!webRequest->isDone()) {
        const int p = static_cast<int>(std::floor(webRequest->downloadProgress() * 100.0f));
        if (p != nowProgress) {
            nowProgress = p;
            changeTime = time;
        } else if (time - changeTime > kStallTimeout) {
            DropRequest();
            state = State::Error;
        }
        return;
    }
    const auto& bytes = webRequest->data();
    bool networkError = webRequest->isNetworkError();
    std::string failure = webRequest->error();
    // A body shorter (or longer) than its own Content-Length is a broken transfer, never a file.
    const std::int64_t declared = ParseLength(webRequest->GetResponseHeader("Content-Length"));
    if (failure.empty() && declared >= 0 && declared != static_cast<std::int64_t>(bytes.size())) {
        networkError = true;
        failure = "partial transfer";
    }
    if (networkError || !failure.empty()) {
        if (networkError) _manage.stopTimer = kNetworkPause;
        error = failure.empty() ? "network error" : failure;
        webRequest.reset();
        state = State::Error;
        return;
    }
    if (maxlen == 0) maxlen = static_cast<std::int64_t>(bytes.size());
    if (!engine::Files::WriteAllBytes(path, bytes)) {
        error = "cannot write " + name;
        webRequest.reset();
        state = State::Error;
        return;
    }
    webRequest.reset();
    _manage.SetResVersion(name, version);
    state = State::Succeed;
}

float DownloadTask::Progress() const {
    if (state != State::BodyRequest || !webRequest) return 0.0f;
    return webRequest->downloadProgress();
}

void DownloadTask::Reset() {
    DropRequest();
    state = (repeat < MAXREPEAT || priority) ? State::Start : State::Stop;
    error.clear();
    maxlen = 0;
    time = 0.0f;
    nowProgress = 0;
    changeTime = 0.0f;
}

void DownloadTask::Abort() {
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
    if (_manage.FinishedLevelCount() < 30) {
        const bool mine = name == "bg8bundle";
        const bool theirs = other.name == "bg8bundle";
        if (mine != theirs) return mine ? -1 : 1;
        return 0;
    }
    const bool myWelfare = res.type == ::ResType::WelfareTime;
    const bool theirWelfare = other.res.type == ::ResType::WelfareTime;
    if (myWelfare != theirWelfare) return myWelfare ? 1 : -1;
    const int current = _manage.CurrentAreaIndex();
    const int myKey = DownloadManage::AreaKey(res, current);
    const int theirKey = DownloadManage::AreaKey(other.res, current);
    if (myKey != theirKey) return myKey < theirKey ? -1 : 1;
    const bool myIsland = res.type == ::ResType::IslandInfo;
    const bool theirIsland = other.res.type == ::ResType::IslandInfo;
    if (myIsland != theirIsland) return myIsland ? -1 : 1;
    return 0;
}
